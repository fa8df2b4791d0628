/*
 * Reports on err that export is unavailable and returns status 1.
 */
#include "Export.h"

#include "Fragment.h"

#include <ostream>

int exportGraph(const Corpus&, const std::string&, std::ostream& err) {
    err << "skarnavoli: export is not built yet\n";
    return 1;
}
