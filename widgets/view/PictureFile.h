#pragma once

// Writing a picture to a file: SVG or PNG by the file's extension (on a white ground for
// PNG), replacing the file only once the picture is complete.

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

// Writes a picture of size source (rounded up) to path: render draws it into the target
// rectangle it is given. Returns an empty string, or the reason of the failure.
QString writePicture(const QString& path, const QRectF& source, const QString& title,
                     const std::function<void(QPainter&, const QRectF&)>& render);
