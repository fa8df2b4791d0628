// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFile.h"

#include "support/OutputFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cmath>

namespace {

// An attribute of the markup, and the attributes that hold numbers (coordinates, lengths, a
// transformation, opacities): only their numbers are rewritten, never a name or a colour.
const QRegularExpression Attribute(QStringLiteral(R"re(([\w:-]+)="([^"]*)")re"));
// The names are compared whole and with case, and an attribute not listed is copied as it stands.
// This keeps a colour such as fill="#1e3f00" intact, where the number pattern would otherwise take
// 1e3 and turn it into 1000.
const QStringList NumericAttributes = {QStringLiteral("d"),
                                       QStringLiteral("points"),
                                       QStringLiteral("transform"),
                                       QStringLiteral("x"),
                                       QStringLiteral("y"),
                                       QStringLiteral("x1"),
                                       QStringLiteral("y1"),
                                       QStringLiteral("x2"),
                                       QStringLiteral("y2"),
                                       QStringLiteral("cx"),
                                       QStringLiteral("cy"),
                                       QStringLiteral("r"),
                                       QStringLiteral("rx"),
                                       QStringLiteral("ry"),
                                       QStringLiteral("width"),
                                       QStringLiteral("height"),
                                       QStringLiteral("viewBox"),
                                       QStringLiteral("font-size"),
                                       QStringLiteral("stroke-width"),
                                       QStringLiteral("stroke-miterlimit"),
                                       QStringLiteral("stroke-dashoffset"),
                                       QStringLiteral("stroke-dasharray"),
                                       QStringLiteral("opacity"),
                                       QStringLiteral("fill-opacity"),
                                       QStringLiteral("stroke-opacity"),
                                       QStringLiteral("offset")};
// A number, with or without an exponent; a path's command letters may stand right before it.
const QRegularExpression Number(QStringLiteral(R"re([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)re"));
// A tag of the markup.
const QRegularExpression Tag(QStringLiteral("<[^>]*>"));
// The first group runs up to the opening quote of width, the second from its closing quote to the
// opening quote of height, so both values fall outside the groups and can be exchanged. The last
// quote is matched but not captured. The space required before width keeps stroke-width from
// matching, and width must stand before height.
const QRegularExpression RootSize(QStringLiteral(R"((<svg\b[^>]*?\swidth=")[^"]*("[^>]*?\sheight=")[^"]*")"));

// The context has to be the one given to QT_TRANSLATE_NOOP at the calls, which only marks a text
// for extraction; the lookup happens here.
QString translated(const char* text) {
    return QCoreApplication::translate("PictureFile", text);
}

// value as a decimal without exponent, trailing zeros or a negative zero.
QString plainDecimal(double value) {
    // Six decimals always bring a point, so the loop below stops there and cannot eat the zeros of
    // a whole number: 1e2 gives 100.000000, then "100.", then 100. A value such as -1e-9 rounds to
    // -0.000000 and ends as 0.
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Copies text, putting what by returns in the place of each match. Matching runs on the original
// text, so a replacement is not searched again.
QString replaced(const QString& text, const QRegularExpression& pattern,
                 const std::function<QString(const QRegularExpressionMatch&)>& by) {
    QString result;
    qsizetype done = 0;
    for (auto matches = pattern.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).mid(done, match.capturedStart() - done);
        result += by(match);
        done = match.capturedEnd();
    }
    // The rest after the last match; without a match, done is still 0 and this copies the whole
    // text.
    result += QStringView(text).mid(done);
    return result;
}

} // namespace

// Works in nested passes, tags, then their attributes, then the numbers in these, so a label
// reading 1e5 between two tags stays as it is. In a path, M1.5e-05,20 becomes M0.000015,20.
QByteArray withPlainDecimals(const QByteArray& svg, int width, int height) {
    const auto plainNumbers = [](const QRegularExpressionMatch& number) {
        // Group 2 is the exponent. A number without one is returned as written, which keeps all
        // its digits instead of rounding it to six decimals.
        return number.captured(2).isEmpty() ? number.captured() : plainDecimal(number.captured().toDouble());
    };
    const auto plainAttribute = [&plainNumbers](const QRegularExpressionMatch& attribute) {
        if (!NumericAttributes.contains(attribute.captured(1)))
            return attribute.captured();
        return attribute.captured(1) + QStringLiteral("=\"") +
               replaced(attribute.captured(2), Number, plainNumbers) + QLatin1Char('"');
    };
    QString text =
        replaced(QString::fromUtf8(svg), Tag, [&plainAttribute](const QRegularExpressionMatch& tag) {
            return replaced(tag.captured(), Attribute, plainAttribute);
        });
    // QSvgGenerator states the root's size in millimetres; bare numbers are read as pixels.
    text = replaced(text, RootSize, [width, height](const QRegularExpressionMatch& root) {
        return root.captured(1) + QString::number(width) + root.captured(2) + QString::number(height) +
               QLatin1Char('"');
    });
    return text.toUtf8();
}

// Only the size of source counts, not its position: render is given a rectangle that starts at
// 0,0. A source of 100.2 by 50 makes an SVG of 101 by 50.
QString writePicture(const QString& path, const QRectF& source, const QString& title,
                     const std::function<void(QPainter&, const QRectF&)>& render, double pngScale) {
    // Only the part after the last dot counts, in either case: a.svg.png is a PNG, and A.SVG is
    // accepted.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool svg = suffix == QLatin1String("svg");
    if (!svg && suffix != QLatin1String("png"))
        return translated(QT_TRANSLATE_NOOP("PictureFile", "the name must end in .svg or .png"));
    const QFileInfo target(path);
    if (target.isDir())
        return translated(QT_TRANSLATE_NOOP("PictureFile", "is a directory"));

    // The picture is made whole in memory first: nothing is written unless it is.
    const QSize size(static_cast<int>(std::ceil(source.width())),
                     static_cast<int>(std::ceil(source.height())));
    QBuffer picture;
    picture.open(QIODevice::WriteOnly);
    bool made = true;
    if (svg) {
        QBuffer generated;
        generated.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&generated);
        generator.setSize(size);
        generator.setViewBox(QRectF(QPointF(0, 0), QSizeF(size)));
        generator.setTitle(title);
        QPainter painter(&generator);
        render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        // The generator writes its document to the buffer when painting ends, so this must come
        // before generated is read.
        made = painter.end();
        picture.write(withPlainDecimals(generated.data(), size.width(), size.height()));
    } else {
        // Scales the size already rounded up, and rounds up again: a width of 100.2 at a scale of
        // 1.5 goes to 101, then 151.5, then 152.
        const QSize pixels(static_cast<int>(std::ceil(size.width() * pngScale)),
                           static_cast<int>(std::ceil(size.height() * pngScale)));
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        // An image is null when its size is empty or its memory cannot be had; painting on it
        // would fail.
        made = !image.isNull();
        if (made) {
            // A new QImage holds uninitialised pixels, so the ground must be filled before render
            // draws.
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            render(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
            painter.end();
            // The format is named because a buffer has no file name to tell it from.
            made = image.save(&picture, "PNG");
        }
    }
    if (!made)
        return translated(QT_TRANSLATE_NOOP("PictureFile", "the picture could not be written"));
    const QByteArray& bytes = picture.data();

    // A device or pipe (/dev/stdout), which cannot be replaced, is written directly.
    return writeWholeFile(path, bytes);
}
