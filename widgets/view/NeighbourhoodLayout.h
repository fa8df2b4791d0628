// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the neighbours of a fragment stand in its picture: on rings around the fragment, in the
// order given (strongest link first), so that the stronger a link the nearer its neighbour.
//
// Every fragment is drawn as a box of the same size, centred on its point. Two centres at
// least the box's diagonal apart can never give overlapping boxes, so the rings keep that
// distance (plus a gap) between neighbouring points and between one ring and the next: each
// ring holds as many boxes as fit on it, the first ring is filled first, then the next.

#include <QPointF>
#include <QSizeF>

#include <vector>

// The centres of count boxes of size box around a box centred at the origin. The result is the
// same for the same arguments; distances from the origin never decrease along it.
std::vector<QPointF> ringLayout(std::size_t count, const QSizeF& box);
