// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's translation files: every entry of every translations/skarnavoli_*.ts is
// translated and still used, and lupdate finds no text of the window that a file lacks.

#include "testsupport.h"

#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// What a translator has left to do in one .ts file, and which texts it holds.
struct TranslationFile {
    // "Context: source" of each entry marked unfinished, or finished with an empty text.
    QStringList unfinished;
    // "Context: source" of each entry that no code uses any more (obsolete or vanished).
    QStringList unused;
    // "Context|source|disambiguation" of every entry, unused ones included.
    QSet<QString> entries;
    // Stays false until the reader has reached the end without an error. Check it before trusting
    // the lists: a file that breaks off early leaves them short or empty, which looks like a
    // finished translation.
    bool wellFormed = false;
};

// Walks through the XML once, remembering the current context and the parts of the current
// message, and files the entry when the message element ends. The context is kept from one message
// to the next because its name stands once, ahead of them.
TranslationFile readTranslationFile(const QByteArray& xml) {
    TranslationFile file;
    QXmlStreamReader reader(xml);
    QString context;
    QString source;
    QString disambiguation;
    QString type;
    bool empty = true;
    while (!reader.atEnd()) {
        reader.readNext();
        // A view into the reader's own data, valid only until the reader moves on. The branches
        // below must not use it after reading further.
        const auto name = reader.name();
        if (reader.isStartElement()) {
            // readElementText also consumes the end tag, so the loop does not see it. A child
            // element inside the text is an error and makes the file count as not well formed.
            if (name == QLatin1String("name"))
                context = reader.readElementText();
            else if (name == QLatin1String("message")) {
                // An element may be absent from a message; without clearing, an entry with no
                // comment would take over the disambiguation of the one before.
                source.clear();
                disambiguation.clear();
                type.clear();
            }
            else if (name == QLatin1String("source"))
                source = reader.readElementText();
            else if (name == QLatin1String("comment"))
                disambiguation = reader.readElementText();
            else if (name == QLatin1String("translation")) {
                // The attributes belong to the current start tag and have to be read before the
                // reader advances. A finished entry has no type, which gives an empty string.
                type = reader.attributes().value(QLatin1String("type")).toString();
                empty = false;
                // A plural has one form per number class; any form left empty is unfinished.
                bool numerus = false;
                QString text;
                // readElementText would fail on the numerusform children, so the content is read
                // token by token up to the closing tag.
                while (!reader.atEnd()) {
                    reader.readNext();
                    if (reader.isEndElement() && reader.name() == QLatin1String("translation"))
                        break;
                    if (reader.isStartElement() && reader.name() == QLatin1String("numerusform")) {
                        numerus = true;
                        // Once a form was empty the result stays true and later forms are not read
                        // here. Their text then falls into the branch below, which does no harm
                        // because text is ignored for plurals.
                        empty = empty || reader.readElementText().isEmpty();
                    } else if (reader.isCharacters()) {
                        text += reader.text();
                    }
                }
                // For a plural, text holds the line breaks and indentation between the forms and
                // says nothing about whether they are filled.
                if (!numerus)
                    empty = text.isEmpty();
            }
        } else if (reader.isEndElement() && name == QLatin1String("message")) {
            const QString shown = context + QStringLiteral(": ") + source;
            file.entries.insert(context + QLatin1Char('|') + source + QLatin1Char('|') + disambiguation);
            // Tested before the unfinished state, so an entry no longer used is listed once, as
            // unused, even if its text is empty.
            if (type == QLatin1String("obsolete") || type == QLatin1String("vanished"))
                file.unused.append(shown);
            else if (type == QLatin1String("unfinished") || empty)
                file.unfinished.append(shown);
        }
    }
    // The loop also ends at a parse error, so only the error state tells a complete file from a
    // broken one.
    file.wellFormed = !reader.hasError();
    return file;
}

QByteArray tsFile(const QByteArray& messages) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"cs_CZ\">\n"
           "<context>\n    <name>Skarnavoli</name>\n" +
           messages + "</context>\n</TS>\n";
}

QStringList translationFiles() {
    return QDir(sourcePath(QStringLiteral("translations")))
        .entryList({QStringLiteral("skarnavoli_*.ts")}, QDir::Files, QDir::Name);
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void readerFindsWhatIsLeftToDo_data();
    void readerFindsWhatIsLeftToDo();
    void everyEntryIsTranslatedAndUsed_data();
    void everyEntryIsTranslatedAndUsed();
    void lupdateAddsAndDropsNothing_data();
    void lupdateAddsAndDropsNothing();
};

void TestTranslations::readerFindsWhatIsLeftToDo_data() {
    QTest::addColumn<QByteArray>("messages");
    QTest::addColumn<QStringList>("unfinished");
    QTest::addColumn<QStringList>("unused");
    const QStringList none;
    const QStringList quit{QStringLiteral("Skarnavoli: &Quit")};
    // Stops before the closing bracket of the tag so that a row can add a type attribute. The
    // source is escaped in the XML and is expected back as "&Quit".
    const QByteArray open = "    <message>\n        <source>&amp;Quit</source>\n        <translation";
    const QByteArray close = "</translation>\n    </message>\n";
    QTest::newRow("translated") << open + ">&amp;Ukončit" + close << none << none;
    QTest::newRow("marked unfinished") << open + " type=\"unfinished\">&amp;Ukončit" + close << quit << none;
    QTest::newRow("finished but empty") << open + ">" + close << quit << none;
    QTest::newRow("vanished from the code") << open + " type=\"vanished\">&amp;Ukončit" + close << none << quit;
    QTest::newRow("obsolete") << open + " type=\"obsolete\">&amp;Ukončit" + close << none << quit;
    // Ends inside the third form. A row supplies its text or leaves it empty, then closes the form
    // itself.
    const QByteArray plural = "    <message numerus=\"yes\">\n        <source>%n lines.</source>\n"
                              "        <translation>\n            <numerusform>%n řádek.</numerusform>\n"
                              "            <numerusform>%n řádky.</numerusform>\n            <numerusform>";
    QTest::newRow("every plural form") << plural + "%n řádků.</numerusform>\n        " + close << none << none;
    QTest::newRow("a plural form left empty")
        << plural + "</numerusform>\n        " + close << QStringList{QStringLiteral("Skarnavoli: %n lines.")} << none;
}

void TestTranslations::readerFindsWhatIsLeftToDo() {
    QFETCH(QByteArray, messages);
    const TranslationFile file = readTranslationFile(tsFile(messages));
    QVERIFY(file.wellFormed);
    QCOMPARE(file.entries.size(), 1);
    QTEST(file.unfinished, "unfinished");
    QTEST(file.unused, "unused");
}

void TestTranslations::everyEntryIsTranslatedAndUsed_data() {
    QTest::addColumn<QString>("path");
    const QStringList names = translationFiles();
    // A wrong directory or pattern gives an empty list; without this check the table would have no
    // rows and nothing would be tested.
    QVERIFY2(names.contains(QStringLiteral("skarnavoli_cs.ts")), "translations/skarnavoli_cs.ts is missing");
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << sourcePath(QStringLiteral("translations/") + name);
}

void TestTranslations::everyEntryIsTranslatedAndUsed() {
    QFETCH(QString, path);
    const TranslationFile file = readTranslationFile(readFileBytes(path));
    QVERIFY(file.wellFormed);
    // A well-formed file without messages would otherwise pass both checks below.
    QVERIFY(!file.entries.isEmpty());
    QVERIFY2(file.unfinished.isEmpty(), qPrintable(QStringLiteral("not translated yet:\n") +
                                                   file.unfinished.join(QLatin1Char('\n'))));
    QVERIFY2(file.unused.isEmpty(), qPrintable(QStringLiteral("used by no code (docs/translating.md):\n") +
                                               file.unused.join(QLatin1Char('\n'))));
}

void TestTranslations::lupdateAddsAndDropsNothing_data() {
    everyEntryIsTranslatedAndUsed_data();
}

void TestTranslations::lupdateAddsAndDropsNothing() {
    QFETCH(QString, path);
    const QString lupdate = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
    // The tool is optional, so its absence skips the test instead of failing it.
    if (!QFileInfo(lupdate).isExecutable())
        QSKIP("lupdate is not installed (Debian: qt6-l10n-tools)");
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // lupdate rewrites the file it is given, so it works on a copy that is deleted with the
    // directory, and the source tree stays unchanged.
    const QString copy = scratch.filePath(QFileInfo(path).fileName());
    QVERIFY(QFile::copy(path, copy));

    // As the update_translations target runs it.
    QProcess process;
    // The directories to scan are given relative to the source root.
    process.setWorkingDirectory(sourcePath(QString()));
    // The option -no-obsolete removes entries the code no longer uses. Without it they would stay
    // in the copy with a mark, the reader would still count them in entries, and dropped would be
    // empty.
    process.start(lupdate, {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                            QStringLiteral("-no-obsolete"), QStringLiteral("-recursive"), QStringLiteral("widgets"),
                            QStringLiteral("application"), QStringLiteral("main"), QStringLiteral("-ts"), copy});
    // Waits up to 60 seconds; the result is also false if the program could not be started.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    const QSet<QString> kept = readTranslationFile(readFileBytes(path)).entries;
    const QSet<QString> updated = readTranslationFile(readFileBytes(copy)).entries;
    // The differences are taken both ways. With {A, B} in the file and {B, C} after the run, C was
    // added and A dropped, so a reworded text shows up in both lists.
    QStringList added = (updated - kept).values();
    QStringList dropped = (kept - updated).values();
    // A QSet has no fixed order; sorting keeps the failure message the same from run to run.
    added.sort();
    dropped.sort();
    QVERIFY2(added.isEmpty(), qPrintable(QStringLiteral("texts of the window missing from the file "
                                                        "(cmake --build <dir> --target update_translations):\n") +
                                         added.join(QLatin1Char('\n'))));
    QVERIFY2(dropped.isEmpty(), qPrintable(QStringLiteral("entries no code uses:\n") + dropped.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
