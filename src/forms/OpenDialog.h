// The file-open dialog component: its settings live here between uses.
#pragma once

#include "forms/Component.h"

#include <string>

namespace forms {

class TOpenDialog : public TComponent {
public:
    std::string_view ClassName() const override { return "TOpenDialog"; }

    // Pairs of "description|pattern", separated by "|".
    const std::string& Filter() const { return FFilter; }
    void SetFilter(std::string Value) { FFilter = std::move(Value); }
    const std::string& Title() const { return FTitle; }
    void SetTitle(std::string Value) { FTitle = std::move(Value); }
    const std::string& FileName() const { return FFileName; }
    void SetFileName(std::string Value) { FFileName = std::move(Value); }

private:
    std::string FFilter;
    std::string FTitle;
    std::string FFileName;
};

} // namespace forms
