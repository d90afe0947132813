// Windows only: whether the tests run under Wine rather than on Windows itself, for the rare
// case Wine cannot do in reasonable time what Windows does.
#pragma once

namespace snftest {

bool RunningUnderWine();

} // namespace snftest
