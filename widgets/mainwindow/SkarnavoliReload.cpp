// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reload Texts: the main window reads its texts and configuration file again and shows them in
// place of the texts it showed, keeping the log, the history and the fragment in the panes.

#include "Skarnavoli.h"

#include "app/Dialogs.h"
#include "corpus/Check.h"
#include "corpus/Fragment.h"
#include "mainwindow/ComparisonWindow.h"
#include "mainwindow/ConcordanceWindow.h"
#include "mainwindow/NeighbourhoodWindow.h"
#include "mainwindow/SearchPanel.h"
#include "support/support.h"
#include "view/WFragment.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// Messages in place of a text: the colour of commentary, as in the panes' other messages.
const QColor MessageColour = Qt::gray;

// Holds the corpus read before until what was made on it has gone: scheduled for deletion
// after the windows made on it, it is deleted after them.
class RetiredCorpus final : public QObject {
public:
    RetiredCorpus(std::unique_ptr<Corpus> held, QObject* parent) : QObject(parent), corpus(std::move(held)) {}

private:
    std::unique_ptr<Corpus> corpus;
};

} // namespace

void Skarnavoli::setCorpusReload(CorpusReload reload) {
    reloadCorpus = std::move(reload);
    reloadAction->setEnabled(static_cast<bool>(reloadCorpus));
}

void Skarnavoli::reloadTexts() {
    if (!reloadCorpus)
        return;
    std::unique_ptr<Corpus> fresh = reloadCorpus();
    if (!fresh) {
        const std::vector<Finding> findings = checkCorpus ? checkCorpus() : std::vector<Finding>();
        // As the start says it when the texts stop loading, with what the window does instead.
        const auto firstError = std::find_if(findings.begin(), findings.end(), [](const Finding& finding) {
            return finding.severity == Severity::Error;
        });
        const QString first =
            firstError == findings.end() ? QString() : utf8ToQString(findingText(*firstError));
        dialogs.showFindings(
            this, tr("Texts not reloaded"),
            tr("The texts have errors that stop loading (%1):\n\n%2\n\nThe texts read before "
               "stay shown; the details list every finding.")
                .arg(findingsCountText(findings, CountOfNone::Shown), first),
            findings);
        return;
    }

    // Everything made on the texts read before is scheduled for deletion before they are, so
    // that it goes first: the fragment windows, then the tool windows, then the old corpus.
    const bool wasActive = isActiveWindow();
    closeListing();
    lastKey.clear();
    lastGraph.clear();
    lastSearchNames.clear();
    lastSearchMatches.clear();
    auto* retired = new RetiredCorpus(std::move(corpus), this);
    corpus = std::move(fresh);
    showPanesAgain();
    rebuildToolWindows();
    retired->deleteLater();

    // The lists, without a selection's signal: nothing is shown or logged again.
    const QString shown = utf8ToQString(paneGreek->fragmentName);
    {
        const QSignalBlocker quietFragments(listFrag);
        const QSignalBlocker quietKeys(listKey);
        fillLists();
        const QList<QListWidgetItem*> found =
            listFrag->findItems(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            listFrag->setCurrentItem(found.front());
    }
    fitCanvas();
    appendLog(qstringToUtf8(tr("Texts reloaded.")) + "\n");
    startCorpusCheck();
    // A tool window shown again does not take the reader away from this one.
    if (wasActive)
        activateWindow();
    emit textsReloaded();
}

void Skarnavoli::showPanesAgain() {
    // What the panes show was rendered from the texts read before: read it first.
    const std::string name = paneGreek->fragmentName;
    const bool fragmentShown = paneGreek->fragmentShown() != nullptr;
    for (WFragment* pane : {paneGreek, paneCzech})
        pane->setKeyIndex(corpus->keyIndex);
    if (!fragmentShown) {
        // The configuration file is read again; a message or nothing stays as it is.
        if (preferencesShown)
            showPrefs();
        return;
    }
    preferencesShown = false;
    const Fragment* greek = corpus->fragment(false, name);
    if (!greek) {
        paneGreek->showPlainText(tr("%1 is no longer in the texts.").arg(utf8ToQString(name)), MessageColour);
        paneCzech->showPlainText(QString(), MessageColour);
        return;
    }
    paneGreek->showFragment(*greek, false);
    if (const Fragment* czech = corpus->fragment(true, name))
        paneCzech->showFragment(*czech, true);
    else
        paneCzech->showPlainText(tr("No translation of %1.").arg(utf8ToQString(name)), MessageColour);
}

void Skarnavoli::rebuildToolWindows() {
    // A window made on the texts read before: out of sight and out of reach of this window's
    // signals at once, deleted once control returns to the event loop.
    const auto retire = [this](QWidget* old) {
        old->hide();
        disconnect(old, nullptr, this, nullptr);
        disconnect(old, nullptr, paneGreek, nullptr);
        for (const QObject* sender :
             std::initializer_list<const QObject*>{this, comboSize, comboFont, buttonBold})
            disconnect(sender, nullptr, old, nullptr);
        old->deleteLater();
    };

    if (searchPanel) {
        const bool shown = searchPanel->isVisible();
        SearchPanel* old = searchPanel.release();
        makeSearchPanel();
        searchPanel->continueFrom(*old);
        retire(old);
        if (shown)
            searchPanel->show();
    }
    if (neighbourhoodWindow) {
        NeighbourhoodWindow* old = neighbourhoodWindow;
        neighbourhoodWindow = nullptr;
        if (old->isVisible()) {
            makeNeighbourhoodWindow();
            neighbourhoodWindow->continueFrom(*old);
            showNeighbourhood();
            neighbourhoodWindow->restoreGeometry(old->saveGeometry());
        }
        retire(old);
    }
    if (comparisonWindow) {
        // Closed, the comparison keeps its columns for the next time it is opened.
        const bool shown = comparisonWindow->isVisible();
        const QStringList names = comparisonWindow->shownNames();
        const QByteArray place = comparisonWindow->saveGeometry();
        retire(comparisonWindow);
        comparisonWindow = nullptr;
        if (shown || !names.isEmpty()) {
            makeComparisonWindow();
            comparisonWindow->restoreGeometry(place);
            for (const QString& name : names)
                comparisonWindow->addFragment(qstringToUtf8(name));
            if (shown)
                comparisonWindow->show();
        }
    }
    if (concordanceWindow) {
        ConcordanceWindow* old = concordanceWindow;
        const bool shown = old->isVisible();
        concordanceWindow = nullptr;
        if (shown || !old->key().isEmpty()) {
            makeConcordanceWindow();
            concordanceWindow->restoreGeometry(old->saveGeometry());
            concordanceWindow->continueFrom(*old);
            if (shown)
                concordanceWindow->show();
        }
        retire(old);
    }
}
