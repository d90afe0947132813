#include <cstdio>
int main() { std::puts("snfsplit"); }
