// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NeighbourhoodLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Free space between two boxes, beyond the diagonal that keeps them apart.
const double BoxGap = 10.0;
// The first ring stays clear of the centre by at least this much, so that a few neighbours
// do not crowd the fragment.
const double FirstRingRadius = 120.0;
const double Pi = 3.14159265358979323846;

} // namespace

std::vector<QPointF> ringLayout(std::size_t count, const QSizeF& box) {
    const double pitch = std::hypot(box.width(), box.height()) + BoxGap;
    std::vector<QPointF> points;
    points.reserve(count);
    double radius = std::max(pitch, FirstRingRadius);
    for (int ring = 0; points.size() < count; ++ring, radius += pitch) {
        // n points on a circle are 2 r sin(pi / n) apart; radius >= pitch keeps n at 6 or more.
        const auto capacity = static_cast<std::size_t>(std::floor(Pi / std::asin(pitch / (2.0 * radius))));
        const std::size_t onRing = std::min(std::max<std::size_t>(capacity, 1), count - points.size());
        const double step = 2.0 * Pi / static_cast<double>(onRing);
        // Every other ring turns by half a step, so that the rings' points do not line up in spokes.
        const double start = -Pi / 2.0 + (ring % 2 == 1 ? step / 2.0 : 0.0);
        for (std::size_t n = 0; n < onRing; ++n) {
            const double angle = start + step * static_cast<double>(n);
            points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
    }
    return points;
}
