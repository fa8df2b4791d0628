// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing a picture to a file other programs read: SVG or PNG by the file's extension (on a
// white ground for PNG), replacing the file only once the picture is complete (a device or pipe
// that exists, such as /dev/stdout, which cannot be replaced, is written directly).
//
// The SVG gives its size in pixels and writes every number as a plain decimal, never in
// exponent notation (which some readers refuse), so that every reader renders it at the same
// size.

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

// Writes a picture of size source (rounded up) to path: render draws it into the target
// rectangle it is given. A PNG has pngScale pixels for each unit of source. Returns an empty
// string, or the reason of the failure (with the file at path as it was).
QString writePicture(const QString& path, const QRectF& source, const QString& title,
                     const std::function<void(QPainter&, const QRectF&)>& render, double pngScale = 1.0);

// svg with every number of its markup (not of its text) in exponent notation written as a plain
// decimal, and the root's width and height in pixels.
QByteArray withPlainDecimals(const QByteArray& svg, int width, int height);
