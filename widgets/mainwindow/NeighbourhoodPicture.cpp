// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NeighbourhoodPicture.h"

#include "view/NeighbourhoodView.h"
#include "view/PictureFile.h"

#include <QCoreApplication>
#include <QPainter>

#include <iostream>

namespace {

// As the window saves it by default.
const double PngScale = 2.0;
// The size of the window's picture, which the picture is fitted to as there.
const QSize ViewSize(680, 740);

} // namespace

int drawNeighbourhoodPicture(const Corpus& corpus, const PictureRequest& request) {
    NeighbourhoodView view(corpus);
    view.resize(ViewSize);
    view.setKeysLeftOut(request.leftOut);
    view.showNeighbourhood(request.fragment, request.minimumWeight, false);
    const QString title = QCoreApplication::translate("NeighbourhoodWindow", "Neighbourhood of %1")
                              .arg(utf8ToQString(request.fragment));
    const QString reason = writePicture(
        request.file, view.pictureRect(), title,
        [&view](QPainter& painter, const QRectF& target) { view.renderPicture(painter, target); }, PngScale);
    if (reason.isEmpty())
        return 0;
    std::cerr << "skarnavoli: cannot write " << qstringToUtf8(request.file) << ": " << qstringToUtf8(reason)
              << "\n";
    return 1;
}
