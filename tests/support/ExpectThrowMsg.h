// Asserting a failure by its exact message: the words are what users and scripts see.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <string>

// Expects Statement to throw ExceptionType whose what() is exactly Message.
#define EXPECT_THROW_MSG(Statement, ExceptionType, Message)                                        \
    do {                                                                                           \
        std::string SnfCaught_ = "(nothing thrown)";                                               \
        try {                                                                                      \
            Statement;                                                                             \
        } catch (const ExceptionType& E_) {                                                        \
            SnfCaught_ = E_.what();                                                                \
        } catch (const std::exception& E_) {                                                       \
            SnfCaught_ = std::string("(another exception type) ") + E_.what();                     \
        }                                                                                          \
        EXPECT_EQ(SnfCaught_, std::string(Message)) << "from: " #Statement;                        \
    } while (false)
