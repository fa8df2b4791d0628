// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The corpus checker on a whole corpus in files, as the command line runs it: the first byte
// picks the author and which files exist, the rest holds the Greek text, the Czech text and
// the configuration file, separated by lines "%%". (fuzz_check runs the checker on texts held
// in memory, without the configuration file.) The checker must report a stop ("the program
// stops here" in an error) exactly when loading the same files stops. Its findings come one
// line each, grouped by file in the order loading reads them (the configuration file, the
// Greek text, the Czech text) and ordered by line within a file.

#include "corpus/Check.h"
#include "corpus/Fragment.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>

#include <QString>

namespace {

const char Separator[] = "\n%%\n";
const char StopPhrase[] = "the program stops here";

void writeFile(const std::string& name, const std::string& bytes) {
    FILE* file = std::fopen(name.c_str(), "wb");
    FUZZ_EXPECT(file);
    if (!bytes.empty())
        FUZZ_EXPECT(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    std::fclose(file);
}

// The next part of text from position on, up to the separator or the end.
std::string nextPart(const std::string& text, std::size_t& position) {
    if (position > text.size())
        return std::string();
    const std::size_t end = text.find(Separator, position);
    const std::string part =
        text.substr(position, end == std::string::npos ? std::string::npos : end - position);
    position = end == std::string::npos ? text.size() + 1 : end + sizeof(Separator) - 1;
    return part;
}

} // namespace

namespace {

// A private directory for the texts and the configuration file.
std::string directory;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/fuzz_checkcorpus_XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    directory = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool firstAuthor = !(data[0] & 1);
    const bool withConfiguration = !(data[0] & 2);
    const bool withCzech = !(data[0] & 4);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t position = 0;
    const std::string greek = nextPart(text, position);
    const std::string czech = nextPart(text, position);
    const std::string configuration = nextPart(text, position);

    const std::string prefix = directory + "/" + (firstAuthor ? "" : "velmirodan_");
    writeFile(prefix + "Bgr", greek);
    unlink((prefix + "Bcz").c_str());
    if (withCzech)
        writeFile(prefix + "Bcz", czech);
    unlink((prefix + "fragments_config").c_str());
    if (withConfiguration)
        writeFile(prefix + "fragments_config", configuration);

    const QString files = QString::fromStdString(directory);
    const CorpusSource source = CorpusSource::files(firstAuthor, files, files);
    const std::vector<Finding> findings = collectFindings(source);

    // Where loading reads each file: the configuration file first, the Czech text last.
    const auto fileRank = [&prefix](const std::string& file) {
        if (file == prefix + "fragments_config")
            return 0;
        return file == prefix + "Bcz" ? 2 : 1;
    };
    bool stopReported = false;
    std::set<std::string> filesDone;
    for (std::size_t n = 0; n < findings.size(); ++n) {
        const Finding& finding = findings[n];
        FUZZ_EXPECT(findingText(finding).find('\n') == std::string::npos);
        // Only errors say that the program stops (a warning may quote a line holding the words).
        if (finding.severity == Severity::Error && finding.message.find(StopPhrase) != std::string::npos)
            stopReported = true;
        if (n > 0 && findings[n - 1].file == finding.file) {
            FUZZ_EXPECT(findings[n - 1].line <= finding.line);
        } else {
            // A file's findings stand together, the files in the order loading reads them.
            FUZZ_EXPECT(filesDone.insert(finding.file).second);
            if (n > 0)
                FUZZ_EXPECT(fileRank(findings[n - 1].file) < fileRank(finding.file));
        }
    }

    // Loading the same files.
    const bool stopped = loadCorpus(source).stop.has_value();
    // A message may quote a line that holds the same words (the fuzzer learns them from the
    // comparison above): such a corpus says nothing about the stop.
    if (text.find(StopPhrase) == std::string::npos)
        FUZZ_EXPECT(stopReported == stopped);
    FUZZ_EXPECT(!stopped || hasErrors(findings));
    return 0;
}
