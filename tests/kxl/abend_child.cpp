// Ends itself through the library's fatal-error box, for the desktop test to watch.

#include "kxl/imports.h"

int main() { return kxl::dll::KstAbend("Nothing works"); }
