// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding a fragment by the name a reader types into Go to Fragment, and the history that
// Back and Forward move through.

#include "corpus/Fragment.h"
#include "corpus/FragmentNames.h"
#include "support/NavigationHistory.h"
#include "testsupport.h"

#include <QTest>

#include <set>

namespace {

// Fragments named as in a text: B_89 before b_89 (a second spelling), B_4/1 with a slash,
// B_14a with a letter, B_ba1 whose rest begins with the prefix's letter, B_1 beside B_10, and
// two names a text may hold: one without the prefix, one of a blank alone.
std::vector<Fragment> namedFragments() {
    std::vector<Fragment> fragments;
    for (const char* name : {"B_1", "B_10", "B_89", "B_189", "B_4/1", "B_14a", "B_ba1", "b_89", "Fr 2", "\f"}) {
        fragments.emplace_back();
        fragments.back().name = name;
    }
    return fragments;
}

QString drawn(const std::vector<std::string>& places) {
    QStringList names;
    for (const std::string& place : places)
        names << QString::fromStdString(place);
    return names.join(QLatin1Char(' '));
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void typedNames_data();
    void typedNames();
    void typedNameCores_data();
    void typedNameCores();
    void existenceIsByteExact();

    void visitsDropThePlacesAhead();
    void backAndForwardPassOverMissingPlaces();
    void repeatedPlacesAreOneStep();
    void oldestPlacesAreForgotten();
};

void TestNavigation::typedNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("B_89 as written") << "B_89" << "B_89";
    QTest::newRow("89: the prefix left out") << "89" << "B_89";
    QTest::newRow("b89: small letter, no underscore") << "b89" << "B_89";
    QTest::newRow("B 89: a space for the underscore") << "B 89" << "B_89";
    QTest::newRow("B  _ 89: blanks and underscore together") << "B  _ 89" << "B_89";
    QTest::newRow("\" 89\\t\": blanks around") << " 89\t" << "B_89";
    QTest::newRow("1 is B_1, not B_10") << "1" << "B_1";
    QTest::newRow("10") << "10" << "B_10";
    QTest::newRow("b_89 as written: the second spelling") << "b_89" << "b_89";
    QTest::newRow("4/1: slash kept") << "4/1" << "B_4/1";
    QTest::newRow("b14A: letters in either case") << "b14A" << "B_14a";
    QTest::newRow("ba1: the rest begins with b") << "ba1" << "B_ba1";
    QTest::newRow("B_BA1: case differs everywhere") << "B_BA1" << "B_ba1";
    QTest::newRow("Fr 2: a name without the prefix, as written") << "Fr 2" << "Fr 2";
    QTest::newRow("fr 2: that name in another case") << "fr 2" << "Fr 2";
    QTest::newRow("unknown number") << "999" << "";
    QTest::newRow("89 with a letter it lacks") << "89b" << "";
    QTest::newRow("the prefix alone") << "B_" << "";
    QTest::newRow("B alone") << "B" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks only") << " \t " << "";
    QTest::newRow("a name of blanks alone, as written") << "\f" << "\f";
    QTest::newRow("a part of a name is no name") << "8" << "";
    QTest::newRow("a name inside a longer text") << "B_89 B_1" << "";
}

void TestNavigation::typedNames() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(fragmentNameFor(namedFragments(), qstringToUtf8(typed))), expected);
}

void TestNavigation::typedNameCores_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("core");
    QTest::newRow("B_89") << "B_89" << "89";
    QTest::newRow("b 89") << "b 89" << "89";
    QTest::newRow("89 alone") << " 89 " << "89";
    QTest::newRow("14a keeps its letter") << "b14a" << "14a";
    QTest::newRow("B alone stays") << "B" << "B";
    QTest::newRow("B_ alone: nothing beyond") << "B_" << "B_";
    QTest::newRow("a name without the prefix") << "Fr 2" << "Fr 2";
}

void TestNavigation::typedNameCores() {
    QFETCH(QString, typed);
    QFETCH(QString, core);
    QCOMPARE(QString::fromStdString(typedNameCore(qstringToUtf8(typed))), core);
}

void TestNavigation::existenceIsByteExact() {
    const std::vector<Fragment> fragments = namedFragments();
    QVERIFY(hasFragmentNamed(fragments, "B_89"));
    QVERIFY(hasFragmentNamed(fragments, "b_89"));
    QVERIFY(!hasFragmentNamed(fragments, "B_14A"));
    QVERIFY(!hasFragmentNamed(fragments, "89"));
    QVERIFY(!hasFragmentNamed(fragments, ""));
}

void TestNavigation::visitsDropThePlacesAhead() {
    const auto all = [](const std::string&) { return true; };
    NavigationHistory history;
    QVERIFY(!history.canGoBack(all));
    QVERIFY(!history.canGoForward(all));
    QCOMPARE(history.back(all), std::string());
    for (const char* name : {"A", "B", "C"})
        history.visit(name);
    QCOMPARE(history.back(all), std::string("B"));
    QCOMPARE(history.back(all), std::string("A"));
    QVERIFY(!history.canGoBack(all));
    QCOMPARE(history.forward(all), std::string("B"));
    // Showing B again, as Forward does, records nothing; D replaces what lay ahead.
    history.visit("B");
    QCOMPARE(drawn(history.places()), QString("A B C"));
    history.visit("D");
    QCOMPARE(drawn(history.places()), QString("A B D"));
    QVERIFY(!history.canGoForward(all));
    QCOMPARE(history.current(), std::string("D"));
}

void TestNavigation::backAndForwardPassOverMissingPlaces() {
    std::set<std::string> existing{"A", "C"};
    const auto exists = [&existing](const std::string& name) { return existing.count(name) > 0; };
    NavigationHistory history;
    for (const char* name : {"A", "B", "C"})
        history.visit(name);
    QCOMPARE(history.back(exists), std::string("A"));
    QCOMPARE(history.forward(exists), std::string("C"));
    // Nothing left that exists: the buttons are off and a step stays where it is.
    existing = {"C"};
    QVERIFY(!history.canGoBack(exists));
    QCOMPARE(history.back(exists), std::string());
    QCOMPARE(history.current(), std::string("C"));
    // A place passed over stays, for texts that bring it back.
    existing = {"B", "C"};
    QCOMPARE(history.back(exists), std::string("B"));
}

void TestNavigation::repeatedPlacesAreOneStep() {
    const auto all = [](const std::string&) { return true; };
    NavigationHistory history;
    for (const char* name : {"A", "B", "A", "A"})
        history.visit(name);
    QCOMPARE(drawn(history.places()), QString("A B A"));
    QCOMPARE(history.back(all), std::string("B"));
    QCOMPARE(history.back(all), std::string("A"));
    // Forward from the first A is B again.
    QCOMPARE(history.forward(all), std::string("B"));
    // With only the current name behind, there is nowhere else to go.
    NavigationHistory same;
    same.visit("A");
    QVERIFY(!same.canGoBack(all));
}

void TestNavigation::oldestPlacesAreForgotten() {
    const auto all = [](const std::string&) { return true; };
    NavigationHistory history;
    const int visits = int(NavigationHistory::MostPlaces) + 5;
    for (int n = 0; n < visits; ++n)
        history.visit(std::to_string(n));
    QCOMPARE(history.places().size(), NavigationHistory::MostPlaces);
    QCOMPARE(history.places().front(), std::string("5"));
    int steps = 0;
    while (!history.back(all).empty())
        ++steps;
    QCOMPARE(steps, int(NavigationHistory::MostPlaces) - 1);
    QCOMPARE(history.current(), std::string("5"));
}

QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
