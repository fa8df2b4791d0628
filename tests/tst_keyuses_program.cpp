// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// --concordance and --cooccurrence as the program runs them on the built-in texts: the exit
// statuses, what goes to each stream, and the same lines as the core prints in-process.

#include "corpus/Concordance.h"
#include "corpus/Cooccurrence.h"
#include "corpus/Fragment.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <sstream>

// Starts the program once per table row as a child process and checks exit status, output and
// error text against the row. A second test prints the same key through the core's functions
// inside the test process and requires the child's output to match byte for byte. Every run gets a
// fresh temporary working directory, so no run sees files left by another.
class TestKeyUsesProgram final : public QObject {
    Q_OBJECT
private slots:
    void statuses_data();
    void statuses();
    void sameAsInProcess();
};

void TestKeyUsesProgram::statuses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // outStart is only the beginning of standard output, while err is the whole of standard error.
    QTest::addColumn<QByteArray>("outStart");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("--concordance pyr: a line per use")
        << QStringList{"--concordance", "pyr"} << 0
        << QByteArray("B_1\tgr\t1\t\xcf\x80\xce\xb5\xcf\x81\xe1\xbd\xb6\t") << QByteArray();
    QTest::newRow("--cooccurrence pyr: the header first")
        << QStringList{"--cooccurrence", "pyr"} << 0 << QByteArray("key\ttogether\tfragments\texpected\tG2\n")
        << QByteArray();
    QTest::newRow("--concordance pyx: no such key, the keys one edit away")
        << QStringList{"--concordance", "pyx"} << 1 << QByteArray()
        << QByteArray("No key pyx.\nDid you mean: nyx, pyr, lyo\n");
    QTest::newRow("--cooccurrence of a key nothing is near")
        << QStringList{"--cooccurrence", "qqqqqqqqqq"} << 1 << QByteArray()
        << QByteArray("No key qqqqqqqqqq.\n");
    QTest::newRow("--velmirodan --concordance of a first author's key")
        << QStringList{"--velmirodan", "--concordance", "koinos_logos"} << 1 << QByteArray()
        << QByteArray("No key koinos_logos.\n");
    // Status 2 marks a command line that lacks its argument, apart from the 1 of a key that is not
    // found.
    QTest::newRow("--concordance without a key: status 2")
        << QStringList{"--concordance"} << 2 << QByteArray()
        << QByteArray("skarnavoli: --concordance needs KEY\n");
    QTest::newRow("--cooccurrence without a key: status 2")
        << QStringList{"--cooccurrence"} << 2 << QByteArray()
        << QByteArray("skarnavoli: --cooccurrence needs KEY\n");
}

void TestKeyUsesProgram::statuses() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, outStart);
    QFETCH(QByteArray, err);
    QTemporaryDir workingDirectory;
    const ProcessResult result = runProgram(arguments, workingDirectory.path());
    QVERIFY(!result.crashed && !result.timedOut);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, err);
    // An empty outStart demands empty output; startsWith alone would accept anything there.
    QVERIFY2(outStart.isEmpty() ? result.out.isEmpty() : result.out.startsWith(outStart),
             result.out.left(200).constData());
}

void TestKeyUsesProgram::sameAsInProcess() {
    Corpus corpus;
    // The child gets no option that selects other texts, so this must load the corpus the program
    // uses by default.
    QVERIFY(CorpusBuilder::builtIn(true).load(corpus));
    QTemporaryDir workingDirectory;
    // Both print functions need the same signature, or the braced list has no common element type.
    for (const auto& [option, print] :
         {std::pair{"--concordance", printConcordance}, std::pair{"--cooccurrence", printCooccurrence}}) {
        // Made anew for each option, so that one command's text cannot run into the next one's.
        std::ostringstream expected;
        QCOMPARE(print(corpus, "pyr", expected), 0);
        const ProcessResult result =
            runProgram({QString::fromLatin1(option), "pyr"}, workingDirectory.path());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray::fromStdString(expected.str()));
    }
}

QTEST_GUILESS_MAIN(TestKeyUsesProgram)
#include "tst_keyuses_program.moc"
