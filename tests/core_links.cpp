// A program linked with the core library alone: tests/core_links.sh reads what it needs.
#include "support/support.h"

int main() {
    return prefixIs("B_1", "B_") ? 0 : 1;
}
