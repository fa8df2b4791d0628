// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The corpus findings: once the first frame is on the screen, and after every reload, the
// texts are checked once more on a worker thread, so that the window answers while the checker
// reads them; what it finds shows in a notice at the window's foot.

#include "Skarnavoli.h"

#include "app/Dialogs.h"
#include "corpus/Check.h"

#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Inner margin of the notice of corpus findings.
const int NoticeMargin = 2;

} // namespace

void Skarnavoli::startCorpusCheck() {
    // The notice and a check still running were about the texts read before.
    delete noticeFindings;
    noticeFindings = nullptr;
    delete findingsCheck;
    findingsCheck = nullptr;
    if (!checkCorpus) {
        emit corpusChecked();
        return;
    }
    findingsCheck = new QFutureWatcher<std::vector<Finding>>(this);
    connect(findingsCheck, &QFutureWatcherBase::finished, this, [this] {
        noticeCorpusFindings(findingsCheck->result());
        emit corpusChecked();
    });
    // The worker calls a copy of the check, which the window may outlive or replace.
    findingsCheck->setFuture(QtConcurrent::run([check = checkCorpus] { return check(); }));
}

void Skarnavoli::noticeCorpusFindings(const std::vector<Finding>& findings) {
    if (findings.empty())
        return;
    // "1 warning" rather than "0 errors, 1 warning".
    const QString summary = findingsCountText(findings, CountOfNone::LeftOut);
    // A strip along the window's foot, above the other children and outside the layout, so
    // that the window keeps every size it allows without it.
    auto* notice = new QFrame(this);
    notice->setObjectName(QStringLiteral("findingsNotice"));
    notice->setFrameShape(QFrame::StyledPanel);
    notice->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(notice);
    layout->setContentsMargins(NoticeMargin, NoticeMargin, NoticeMargin, NoticeMargin);
    layout->addWidget(new QLabel(tr("The corpus loaded with %1.").arg(summary), notice));
    auto* show = new QPushButton(tr("Show Findings"), notice);
    auto* dismiss = new QPushButton(tr("Dismiss"), notice);
    layout->addWidget(show);
    layout->addWidget(dismiss);
    connect(show, &QPushButton::clicked, this, [this, summary, findings] {
        dialogs.showFindings(this, tr("Corpus findings"),
                             tr("The corpus loaded with %1; the details list them.").arg(summary), findings);
    });
    connect(dismiss, &QPushButton::clicked, notice, &QWidget::hide);
    notice->adjustSize();
    notice->move(0, height() - notice->height());
    notice->raise();
    notice->show();
    noticeFindings = notice;
}
