// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A dispersion plot: the corpus in fragment order along the horizontal axis and a row for
// each key, with a mark for every fragment that uses the key, darker with more uses (darkest from four) (uses
// as the concordance counts them: both variants, every level). Hovering a mark names the fragment and its
// uses (hovered); clicking it reports the fragment (fragmentClicked).

#include <QGraphicsView>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class Corpus;
class QPainter;

class DispersionView final : public QGraphicsView {
    Q_OBJECT
public:
    // corpus must outlive the view.
    DispersionView(const Corpus& corpus, QWidget* parent);
    ~DispersionView() override;

    // Draws a row for each of keys (as the corpus knows them), in order.
    void showKeys(const std::vector<std::string>& keys);
    const std::vector<std::string>& keys() const { return shownKeys; }
    // Where the mark of fragment name in row stands, in the view's coordinates; a null point when
    // the row has no mark for it.
    QPoint markPosition(int row, const std::string& name) const;
    // The picture's bounds in scene coordinates, and the picture drawn into target.
    QRectF pictureRect() const;
    void renderPicture(QPainter& painter, const QRectF& target);

signals:
    void hovered(QString text);
    void fragmentClicked(QString name);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The mark under point (view coordinates): its row and its place in fragment order, or -1.
    std::pair<int, int> markAt(const QPoint& point) const;

    const Corpus& corpus;
    // Fragment order, worked out once.
    std::vector<std::string> names;
    std::vector<std::string> shownKeys;
    std::vector<std::vector<int>> uses;
    QString lastHover;
};
