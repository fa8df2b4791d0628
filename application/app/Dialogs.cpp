// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogs.h"

#include "corpus/Check.h"
#include "support/support.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Languages with more than one plural form need the number: the singular of English stays
// a text of its own, so that English needs no translation file.
QString errorsText(int count) {
    return count == 1 ? QCoreApplication::translate("Findings", "1 error")
                      : QCoreApplication::translate("Findings", "%n errors", nullptr, count);
}

QString warningsText(int count) {
    return count == 1 ? QCoreApplication::translate("Findings", "1 warning")
                      : QCoreApplication::translate("Findings", "%n warnings", nullptr, count);
}

} // namespace

QString findingsCountText(const std::vector<Finding>& findings, CountOfNone none) {
    const auto errors = static_cast<int>(std::count_if(
        findings.begin(), findings.end(), [](const Finding& f) { return f.severity == Severity::Error; }));
    const int warnings = static_cast<int>(findings.size()) - errors;
    if (none == CountOfNone::LeftOut && errors == 0 && warnings > 0)
        return warningsText(warnings);
    if (none == CountOfNone::LeftOut && warnings == 0 && errors > 0)
        return errorsText(errors);
    //: A count of errors, then a count of warnings
    return QCoreApplication::translate("Findings", "%1, %2").arg(errorsText(errors), warningsText(warnings));
}

QString findingsDetails(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& finding : findings)
        text += findingText(finding) + "\n";
    return utf8ToQString(text + findingSummary(findings));
}
