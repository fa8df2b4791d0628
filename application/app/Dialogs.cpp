#include "Dialogs.h"

#include "corpus/Check.h"
#include "support/support.h"

QString findingsDetails(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& finding : findings)
        text += findingText(finding) + "\n";
    return utf8ToQString(text + findingSummary(findings));
}
