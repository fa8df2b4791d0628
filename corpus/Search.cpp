#include "Search.h"

#include "Fragment.h"

#include <ostream>

int searchCorpus(const Corpus&, const std::string&, std::ostream&) {
    errStream << "skarnavoli: search is not built yet\n";
    return 2;
}
