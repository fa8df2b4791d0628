// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line's neighbourhood picture: the picture the neighbourhood window draws of a
// fragment, written to a file without a window. Needs an application object of the widgets
// (main makes one on the offscreen platform, which needs no display).

#include "app/CommandLine.h"

// Draws the neighbourhood of request.fragment (with its minimum weight, the keys it leaves out,
// and without the links among the neighbours) and writes it as SVG or PNG (at twice the
// picture's size) by the file's extension. Returns 0, or 1 after one line on standard error
// with the file left as it was.
int drawNeighbourhoodPicture(const Corpus& corpus, const PictureRequest& request);
