// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The picture of one fragment's neighbourhood: the fragment in the centre, its neighbours on
// rings around it (the stronger the link, the nearer), each link a line whose width grows with
// its weight, every fragment labelled with its name. Links weaker than a minimum weight are
// left out; the links among the neighbours themselves can be added, drawn lighter.
//
// Keys can be left out: they count for nothing in the weights, the links and the explanations,
// and a neighbour linked by them alone is no neighbour.
//
// Hovering a neighbour or a link gives its explanation (the shared keys with their uses on
// both sides and their shares) as a tool tip and through hovered, and a hovered link shows its
// weight beside it; clicking a neighbour reports it. A fragment without a picture (none chosen,
// disabled, without neighbours, or every link below the minimum) is said in words instead.
//
// From the keyboard, Tab, Shift+Tab and the arrow keys choose the neighbours one by one,
// strongest first; the chosen one is marked and explained as a hovered one, scrolled into view
// and read out as the view's accessible description, and Enter reports it as a click does. Tab
// past the last neighbour (Shift+Tab before the first) moves the focus on.
//
// The picture fits the view (never shrunk below a readable scale) whenever it is drawn or the
// view resized; zoomIn, zoomOut and Ctrl with the wheel scale it until fitPicture fits it again.

#include "corpus/Fragment.h"
#include "corpus/Links.h"

#include <QGraphicsView>
#include <QList>
#include <QPen>
#include <QString>

#include <map>
#include <string>
#include <vector>

class Corpus;
class QGraphicsItem;
class QPainter;

class NeighbourhoodView final : public QGraphicsView {
    Q_OBJECT
public:
    // corpus must outlive the view.
    explicit NeighbourhoodView(const Corpus& corpus, QWidget* parent = nullptr);
    ~NeighbourhoodView() override;

    // Draws the neighbourhood of the Greek fragment name (empty for none).
    void showNeighbourhood(const std::string& name, int minimumWeight, bool linksAmongNeighbours);
    // The keys left out from the next showNeighbourhood on.
    void setKeysLeftOut(const KeysLeftOut& keys);
    const KeysLeftOut& keysLeftOut() const { return leftOut; }

    const std::string& centre() const { return centreName; }
    // Every neighbour of the centre, whatever its weight (but with the keys left out).
    int neighbourCount() const { return static_cast<int>(links.size()); }
    // The centre's links, by neighbour name, without the keys left out.
    const std::vector<Link>& centreLinks() const { return links; }
    // The largest weight of the centre's links; 0 without links.
    int strongestWeight() const;
    // The neighbours drawn, strongest link first.
    std::vector<std::string> shownNeighbours() const;
    // Their links, in the same order.
    std::vector<const Link*> shownLinks() const;
    // The box of a drawn fragment (the centre's included) in scene coordinates; null if absent.
    QRectF nodeBox(const std::string& name) const;
    // The weight drawn beside the hovered link; empty when no link is hovered.
    QString hoveredWeightText() const;
    // What the view says instead of a picture; empty when it shows one.
    QString message() const { return messageText; }

    // Draws the whole picture into target (for saving it), without the hover's marks.
    void renderPicture(QPainter& painter, const QRectF& target);
    QRectF pictureRect() const;

    // Scales the picture up or down by a step; fitPicture undoes it.
    void zoomIn();
    void zoomOut();
    // Scales the picture to the view, never above twice its natural size nor below a readable one.
    void fitPicture();
    // The scale of the picture on the screen.
    double scale() const;
    // The neighbour chosen with the keyboard; empty when none is.
    QString chosenNeighbour() const;

signals:
    void neighbourClicked(QString name);
    // "Add to Comparison" in the context menu of a fragment of the picture.
    void comparisonRequested(QString name);
    // The pointer went onto a neighbour or a link: its explanation, and the indexes of the keys
    // the centre shares with it (empty for a link among neighbours). Both empty when it left.
    void hovered(QString explanation, QList<int> centreKeys);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void clearPicture();
    void say(const QString& text);
    void drawNeighbourhood(int minimumWeight, bool linksAmongNeighbours);
    // The weights of a Greek fragment's links, worked out once for each fragment.
    const NeighbourWeights& neighboursOf(const std::string& name);
    void zoomBy(double factor);
    // The item that carries what the pointer is over at a viewport position, or null.
    QGraphicsItem* describedItemAt(const QPoint& position) const;
    void setHoveredItem(QGraphicsItem* item);
    // What the view says of itself to a screen reader while no neighbour is chosen.
    static QString restingDescription();
    // Chooses the drawn neighbour at index (strongest first) as the keyboard's, or none for -1.
    void chooseNeighbour(int index);
    // Chooses the neighbour step places from the chosen one (from before the first or after
    // the last when none is); false, choosing none, when that runs past an end.
    bool stepNeighbour(int step);
    void showWeightBeside(const QLineF& line, int weight);
    QString explain(const std::string& first, const std::string& second, int weight,
                    const SharedKeys& keys) const;

    const Corpus& corpus;
    std::string centreName;
    QString messageText;
    // The centre's links, by neighbour name.
    std::vector<Link> links;
    // What has been worked out of the corpus, which does not change while the view lives: the
    // links of each fragment that has been the centre (with every key), the weights of each
    // drawn neighbour (without the keys left out; forgotten when they change).
    std::map<std::string, std::vector<Link>> knownLinks;
    std::map<std::string, NeighbourWeights> knownNeighbours;
    // The drawn neighbours (indexes into links), strongest first, and their boxes.
    std::vector<std::size_t> shown;
    std::vector<QGraphicsItem*> nodes;
    QGraphicsItem* centreNode = nullptr;
    QGraphicsItem* hoveredItem = nullptr;
    // The index in nodes of the neighbour chosen with the keyboard; -1 when none is.
    int chosen = -1;
    // How the hovered link was drawn before it was hovered, and its weight beside it.
    QPen hoveredLinkPen;
    double hoveredLinkDepth = 0;
    QGraphicsItem* hoveredWeight = nullptr;
    KeysLeftOut leftOut;
    // The reader has zoomed since the picture was last fitted: resizing keeps the scale.
    bool zoomed = false;
};
