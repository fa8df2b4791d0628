// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exporting the neighbourhood graph of a loaded corpus for other tools.
//
// The graph is that of the Greek variant: one node per fragment name (the first fragment of
// a name, in text order) and one undirected edge per linked pair, with the pair's weight and
// its shared keys (largest share first). The format follows the file's extension:
//   .csv      "source,target,weight,keys", one record per pair, source before target in byte
//             order, records ordered by source then target; CRLF line ends and quoting as in
//             RFC 4180.
//   .graphml  GraphML with node data "label" and "disabled", edge data "weight" and "keys".
//   .dot      a Graphviz "graph" with the same nodes (label) and edges (weight, label, tooltip).

#include "corpus/Links.h"

#include <iosfwd>
#include <string>

class Corpus;

enum class GraphFormat { Csv, GraphMl, Dot };

// The whole graph of corpus as the text of a file in format. With keys left out, the edges and
// their weights and keys are worked out without them, and an edge left without keys goes.
std::string graphText(const Corpus& corpus, GraphFormat format, const KeysLeftOut& leftOut = KeysLeftOut());

// The command line's export: writes the whole graph to the file at path in the format its
// extension names, replacing the file only once it is complete. Returns the exit status (0, or
// 1 after one line on err); nothing is written to err on success.
int exportGraph(const Corpus& corpus, const std::string& path, std::ostream& err,
                const KeysLeftOut& leftOut = KeysLeftOut());
