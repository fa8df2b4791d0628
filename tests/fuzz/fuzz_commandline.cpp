// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's graph options: the input is the arguments after the program's name,
// separated by NUL bytes. Whatever they are, reading them must not fail, and:
// - without a graph mode's option among them, the graph options are not read (no key left
//   out, the minimum weight 1), so every other start reads as it did before they existed;
// - a usage error is one "skarnavoli: " line;
// - a graph mode's choice, written again as a plain command line (the author, the mode's
//   option and arguments, the keys joined by commas, the minimum weight), reads back as the
//   same choice, and its keys are neither empty nor hold a comma;
// - the toolkit's options in front, in each form it reads, change nothing.

#include "app/CommandLine.h"
#include "fuzzsupport.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

bool sameChoice(const CommandLineChoice& a, const CommandLineChoice& b) {
    return a.secondAuthor == b.secondAuthor && a.mode == b.mode && a.argument == b.argument &&
           a.secondArgument == b.secondArgument && a.keysLeftOut == b.keysLeftOut &&
           a.minimumWeight == b.minimumWeight;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList arguments{QStringLiteral("skarnavoli")};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!text.isEmpty())
        arguments += text.split(QChar(0));
    const CommandLineChoice choice = readCommandLine(arguments);

    const QStringList toolkitFirst =
        QStringList{
            QStringLiteral("skarnavoli"),     QStringLiteral("-title"),         QStringLiteral("T"),
            QStringLiteral("--style=fusion"), QStringLiteral("--name"),         QStringLiteral("N"),
            QStringLiteral("-reverse"),       QStringLiteral("-qmljsdebugger"), QStringLiteral("port:1")} +
        arguments.mid(1);
    FUZZ_EXPECT(sameChoice(readCommandLine(toolkitFirst), choice));

    const QStringList read = withoutToolkitOptions(arguments);
    const bool graphMode = read.contains(QStringLiteral("--export-graph")) ||
                           read.contains(QStringLiteral("--neighbourhood-picture"));
    if (!graphMode) {
        FUZZ_EXPECT(choice.keysLeftOut.isEmpty());
        FUZZ_EXPECT(choice.minimumWeight == 1);
        FUZZ_EXPECT(choice.secondArgument.isEmpty());
    }
    if (choice.mode == StartMode::Usage) {
        FUZZ_EXPECT(choice.argument.startsWith(QStringLiteral("skarnavoli: ")));
        FUZZ_EXPECT(!choice.argument.contains(QLatin1Char('\n')));
    }
    if (choice.mode != StartMode::ExportGraph && choice.mode != StartMode::NeighbourhoodPicture)
        return 0;

    FUZZ_EXPECT(choice.minimumWeight >= 1);
    for (const QString& key : choice.keysLeftOut)
        FUZZ_EXPECT(!key.isEmpty() && !key.contains(QLatin1Char(',')));
    const bool picture = choice.mode == StartMode::NeighbourhoodPicture;
    FUZZ_EXPECT(picture || choice.minimumWeight == 1);
    QStringList again{QStringLiteral("skarnavoli")};
    if (choice.secondAuthor)
        again.append(QStringLiteral("--velmirodan"));
    again.append(picture ? QStringLiteral("--neighbourhood-picture") : QStringLiteral("--export-graph"));
    again.append(choice.argument);
    if (picture)
        again.append(choice.secondArgument);
    if (!choice.keysLeftOut.isEmpty())
        again += {QStringLiteral("--without-keys"), choice.keysLeftOut.join(QLatin1Char(','))};
    if (picture)
        again += {QStringLiteral("--min-weight"), QString::number(choice.minimumWeight)};
    FUZZ_EXPECT(sameChoice(readCommandLine(again), choice));
    return 0;
}
