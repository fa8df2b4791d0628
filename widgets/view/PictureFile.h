#pragma once

// Saving the picture of a neighbourhood view to a file other programs read: SVG or PNG by the
// file's extension, the file replaced only once the picture is complete (a device or pipe that
// exists, such as /dev/stdout, which cannot be replaced, is written directly).
//
// The SVG gives its size in pixels and writes every number as a plain decimal, never in
// exponent notation (which some readers refuse), so that every reader renders it at the same
// size. The PNG has pngScale pixels for each unit of the picture.

#include <QByteArray>
#include <QString>

class NeighbourhoodView;

// Writes the picture of view to path; returns an empty string, or the reason of the failure
// (with the file at path as it was).
QString writePictureFile(NeighbourhoodView& view, const QString& path, double pngScale, const QString& title);

// svg with every number of its markup (not of its text) in exponent notation written as a plain
// decimal, and the root's width and height in pixels.
QByteArray withPlainDecimals(const QByteArray& svg, int width, int height);
