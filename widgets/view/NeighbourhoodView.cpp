// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NeighbourhoodView.h"

#include "NeighbourhoodLayout.h"
#include "corpus/Fragment.h"

#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// What an item of the scene stands for, kept in its data.
enum ItemData { KindData = 0, NameData = 1, OtherNameData = 2, LinkData = 3, WeightData = 4 };
// Kinds are set on nodes and link lines. Labels, messages and the joint path of links carry none,
// and describedItemAt relies on that to tell them apart.
enum ItemKind { CentreNode = 1, NeighbourNode, CentreLink, NeighbourLink };

const QColor CentreFill(0x2f, 0x5d, 0x8a);
const QColor NodeBorder(0x5a, 0x7f, 0xa6);
const QColor HoveredFill(0xff, 0xf1, 0xb8);
const QColor HoveredLinkColour(0xd0, 0x80, 0x00);
const QColor CentreLinkColour(0x3c, 0x6e, 0xa0, 170);
const QColor NeighbourLinkColour(0x90, 0x90, 0x90, 70);
const QColor MessageColour(0x44, 0x44, 0x44);

const double LabelPaddingX = 6.0;
const double LabelPaddingY = 3.0;
const double CornerRadius = 4.0;
const double NodeBorderWidth = 1.0;
const double HoveredBorderWidth = 2.5;
// Link widths run from the thinnest to the thinnest plus WidthRange, by the square root of the
// weight over the strongest weight shown, so that weak links stay visible beside strong ones.
const double ThinnestLink = 1.0;
const double WidthRange = 6.0;
const double NeighbourLinkWidth = 1.0;
// A link can be hovered within this width, however thin it is drawn.
const double HoverWidth = 7.0;
const double SceneMargin = 20.0;
// Below this scale the labels are too small to read: the picture scrolls instead.
const double MinimumScale = 0.8;
// A thinned picture grows to fill the view, but not beyond this.
const double MaximumFitScale = 2.0;
// Each zoom step, and the bounds of zooming.
const double ZoomStep = 1.25;
const double SmallestZoom = 0.1;
const double LargestZoom = 8.0;
const QColor WeightLabelColour(0x80, 0x40, 0x00);
const double MessageWidth = 360.0;

// A line that can be hovered along a band wider than itself.
class LinkLine final : public QGraphicsLineItem {
public:
    using QGraphicsLineItem::QGraphicsLineItem;
    // The band's bounds without building its outline: the scene asks for them far more often
    // than for the outline, and the line item's own answer would build it every time.
    QRectF boundingRect() const override {
        // Uses the same width as shape(), so that the hover band stays within the bounds the scene
        // searches by. Change both together. The half width added past each end also leaves room
        // for the round caps of the pen.
        const qreal half = std::max(HoverWidth, pen().widthF()) / 2;
        return QRectF(line().p1(), line().p2()).normalized().adjusted(-half, -half, half, half);
    }
    QPainterPath shape() const override {
        QPainterPath path(line().p1());
        path.lineTo(line().p2());
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(HoverWidth, pen().widthF()));
        return stroker.createStroke(path);
    }
};

// Lines painted together and never hovered: the pointer finds nothing in them.
class LinkPaths final : public QGraphicsPathItem {
public:
    using QGraphicsPathItem::QGraphicsPathItem;
    // With an empty shape the joint path is not found under the pointer; the LinkLine items lying
    // on the same lines answer instead.
    QPainterPath shape() const override { return QPainterPath(); }
};

QString text(const std::string& utf8) {
    return utf8ToQString(utf8);
}

} // namespace

NeighbourhoodView::NeighbourhoodView(const Corpus& corpus, QWidget* parent)
    : QGraphicsView(parent), corpus(corpus) {
    // A view does not own the scene it is given; the parent makes sure the scene is deleted with
    // the view.
    setScene(new QGraphicsScene(this));
    setRenderHint(QPainter::Antialiasing);
    // Hovering explains without a button held.
    viewport()->setMouseTracking(true);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setBackgroundBrush(Qt::white);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Neighbourhood picture"));
    setAccessibleDescription(restingDescription());
    // The accessibility bridge lists the viewport as focusable too.
    viewport()->setAccessibleName(accessibleName());
}

NeighbourhoodView::~NeighbourhoodView() = default;

// Looks at links below the minimum weight too, so that the message for an empty picture can name
// the strongest. Gives 0 without links.
int NeighbourhoodView::strongestWeight() const {
    int strongest = 0;
    for (const Link& link : links)
        strongest = std::max(strongest, link.weight);
    return strongest;
}

std::vector<std::string> NeighbourhoodView::shownNeighbours() const {
    std::vector<std::string> names;
    for (const std::size_t n : shown)
        names.push_back(links[n].neighbour);
    return names;
}

// The pointers lead into links and hold until showNeighbourhood fills it anew.
std::vector<const Link*> NeighbourhoodView::shownLinks() const {
    std::vector<const Link*> shownOnes;
    shownOnes.reserve(shown.size());
    for (const std::size_t n : shown)
        shownOnes.push_back(&links[n]);
    return shownOnes;
}

QRectF NeighbourhoodView::nodeBox(const std::string& name) const {
    if (centreNode && name == centreName)
        return centreNode->sceneBoundingRect();
    // nodes and shown run in parallel: nodes[n] is the box of links[shown[n]]. A name that is not
    // in the picture gives a null rectangle.
    for (std::size_t n = 0; n < shown.size(); ++n)
        if (links[shown[n]].neighbour == name)
            return nodes[n]->sceneBoundingRect();
    return QRectF();
}

QRectF NeighbourhoodView::pictureRect() const {
    return scene()->sceneRect();
}

void NeighbourhoodView::renderPicture(QPainter& painter, const QRectF& target) {
    // Takes the highlight and the weight label off first, so that they do not end up in the
    // rendered picture.
    setHoveredItem(nullptr);
    scene()->render(&painter, target, pictureRect());
}

void NeighbourhoodView::setKeysLeftOut(const KeysLeftOut& keys) {
    leftOut = keys;
    // The cached neighbour weights were worked out with the old set of keys. knownLinks can stay,
    // because it holds the unfiltered links, which are filtered each time a fragment is shown. The
    // picture itself changes with the next showNeighbourhood.
    knownNeighbours.clear();
}

double NeighbourhoodView::scale() const {
    // Both places that set the transform use the same factor for each axis, so one element tells
    // the scale.
    return transform().m11();
}

void NeighbourhoodView::zoomIn() {
    zoomBy(ZoomStep);
}

void NeighbourhoodView::zoomOut() {
    zoomBy(1.0 / ZoomStep);
}

void NeighbourhoodView::zoomBy(double factor) {
    if (!messageText.isEmpty() || pictureRect().isEmpty())
        return;
    // Clamping the result rather than the factor lets the last step end on the bound: from 7.0,
    // zooming in would give 8.75 and gives 8.0.
    const double wanted = std::clamp(scale() * factor, SmallestZoom, LargestZoom);
    setTransform(QTransform::fromScale(wanted, wanted));
    // Keeps resizeEvent from fitting the picture again and losing the chosen scale; fitPicture and
    // clearPicture reset it.
    zoomed = true;
}

void NeighbourhoodView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // The point under the pointer stays where it is.
    const ViewportAnchor anchor = transformationAnchor();
    setTransformationAnchor(AnchorUnderMouse);
    // angleDelta counts 120 for one notch of a usual wheel: 240 gives two steps and a factor of
    // 1.5625, -120 gives one step back and 0.8.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        zoomBy(std::pow(ZoomStep, steps));
    setTransformationAnchor(anchor);
    event->accept();
}

// The order matters: the choice and the hover go first, because unhovering restores the old item's
// look and deletes the weight label, and scene()->clear() then deletes the items they point to.
// nodes and centreNode would dangle after that, so they are emptied too.
void NeighbourhoodView::clearPicture() {
    chooseNeighbour(-1);
    setHoveredItem(nullptr);
    zoomed = false;
    scene()->clear();
    nodes.clear();
    shown.clear();
    centreNode = nullptr;
    messageText.clear();
}

void NeighbourhoodView::say(const QString& message) {
    // Must be set before fitPicture, which shows a message at scale 1 and centres it; zoomBy
    // refuses to zoom while it is set.
    messageText = message;
    auto* item = scene()->addText(message);
    item->setDefaultTextColor(MessageColour);
    item->setTextWidth(MessageWidth);
    scene()->setSceneRect(
        item->sceneBoundingRect().adjusted(-SceneMargin, -SceneMargin, SceneMargin, SceneMargin));
    fitPicture();
}

// Each case without a picture ends in say() and returns, with shown empty. The picture is cleared
// before anything else, so that the old items never stand beside new data.
void NeighbourhoodView::showNeighbourhood(const std::string& name, int minimumWeight,
                                          bool linksAmongNeighbours) {
    clearPicture();
    centreName = name;
    links.clear();
    if (name.empty()) {
        say(tr("Select a fragment to see its neighbourhood."));
        return;
    }
    const Fragment* fragment = corpus.fragment(false, name);
    if (!fragment) {
        say(tr("%1 is not a fragment of this corpus.").arg(text(name)));
        return;
    }
    if (corpus.isDisabled(name)) {
        say(tr("%1 is disabled: it takes no part in the neighbourhood graph.").arg(text(name)));
        return;
    }
    // The links of a fragment are worked out at its first showing and kept without regard to the
    // keys left out, so another set of keys needs only the filter below.
    auto known = knownLinks.find(name);
    if (known == knownLinks.end())
        known = knownLinks.emplace(name, linksOf(corpus, *fragment)).first;
    links = withoutKeys(known->second, leftOut);
    if (links.empty()) {
        // The unfiltered links tell the two cases apart: none at all, or some that rest on
        // left-out keys alone.
        say(known->second.empty()
                ? tr("%1 shares no key with another fragment: it has no neighbours.").arg(text(name))
                : tr("%1 shares only keys that are left out with other fragments.").arg(text(name)));
        return;
    }
    drawNeighbourhood(minimumWeight, linksAmongNeighbours);
    // drawNeighbourhood returned before adding an item, so the scene is still empty for the
    // message. With weights 3 and 2 and a minimum of 5, it names 3 as the strongest.
    if (shown.empty())
        say(tr("No link of %1 has weight %2 or more; the strongest has weight %3.")
                .arg(text(name))
                .arg(minimumWeight)
                .arg(strongestWeight()));
}

// name must be a fragment of the corpus, because the result of the lookup is used without a test.
// The weights are kept by name until setKeysLeftOut drops them.
const NeighbourWeights& NeighbourhoodView::neighboursOf(const std::string& name) {
    auto known = knownNeighbours.find(name);
    if (known == knownNeighbours.end()) {
        const Fragment& fragment = *corpus.fragment(false, name);
        known = knownNeighbours.emplace(name, NeighbourWeights()).first;
        if (leftOut.empty())
            fragment.collectNeighbours(corpus, known->second);
        else
            known->second = neighbourWeights(corpus, fragment, leftOut);
    }
    return known->second;
}

// Appends to shown and nodes, so clearPicture must have run before. On return both are in the same
// order, strongest link first, which is also the order the keyboard walks.
void NeighbourhoodView::drawNeighbourhood(int minimumWeight, bool linksAmongNeighbours) {
    for (std::size_t n = 0; n < links.size(); ++n)
        if (links[n].weight >= minimumWeight)
            shown.push_back(n);
    if (shown.empty())
        return;
    // ringLayout fills its rings from the inside out, so sorting by weight puts the strongest
    // nearest the centre. The stable sort leaves neighbours of equal weight in the order links has
    // them.
    std::stable_sort(shown.begin(), shown.end(),
                     [this](std::size_t a, std::size_t b) { return links[a].weight > links[b].weight; });

    // One box size for every label: the widest name decides it.
    const QFontMetricsF metrics(font());
    double widest = metrics.horizontalAdvance(text(centreName));
    for (const std::size_t n : shown)
        widest = std::max(widest, metrics.horizontalAdvance(text(links[n].neighbour)));
    const QSizeF box(std::ceil(widest) + 2 * LabelPaddingX, std::ceil(metrics.height()) + 2 * LabelPaddingY);
    const std::vector<QPointF> points = ringLayout(shown.size(), box);

    const auto addNode = [this, &box](const std::string& name, const QPointF& at, bool isCentre) {
        QPainterPath outline;
        // The outline is centred on the node's own origin, so setPos puts the middle of the box on
        // the point that ringLayout gave.
        outline.addRoundedRect(QRectF(QPointF(-box.width() / 2, -box.height() / 2), box), CornerRadius,
                               CornerRadius);
        auto* node = scene()->addPath(outline, QPen(NodeBorder, NodeBorderWidth),
                                      isCentre ? QBrush(CentreFill) : QBrush(Qt::white));
        node->setPos(at);
        // As a child of the node the label moves and is deleted with it, and a pointer over the
        // text is traced back to the node through its parent.
        auto* label = new QGraphicsSimpleTextItem(text(name), node);
        label->setFont(font());
        label->setBrush(isCentre ? QBrush(Qt::white) : QBrush(Qt::black));
        const QRectF bounds = label->boundingRect();
        label->setPos(-bounds.width() / 2, -bounds.height() / 2);
        node->setData(KindData, isCentre ? CentreNode : NeighbourNode);
        node->setData(NameData, text(name));
        return node;
    };

    const int strongest = links[shown.front()].weight;
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const Link& link = links[shown[n]];
        // With a strongest weight of 16, a link of weight 4 gets 1 + 6 × √(4/16) = 4 and the
        // strongest gets 7. A linear scale would leave the weak one at 2.5.
        const double width = ThinnestLink + WidthRange * std::sqrt(double(link.weight) / strongest);
        auto* line = new LinkLine(QLineF(QPointF(0, 0), points[n]));
        line->setPen(QPen(CentreLinkColour, width, Qt::SolidLine, Qt::RoundCap));
        // Depths from the bottom up: links among neighbours at -2, links to the centre at -1, a
        // hovered link at -0.5, nodes at 0, the weight label at 1.
        line->setZValue(-1);
        line->setData(KindData, CentreLink);
        // The index is into links, not shown; setHoveredItem reads it back from lines and nodes
        // alike to find the weight and the keys.
        line->setData(LinkData, static_cast<qulonglong>(shown[n]));
        scene()->addItem(line);
        QGraphicsItem* node = addNode(link.neighbour, points[n], false);
        node->setData(LinkData, static_cast<qulonglong>(shown[n]));
        nodes.push_back(node);
    }
    centreNode = addNode(centreName, QPointF(0, 0), true);

    if (linksAmongNeighbours) {
        // The links among the neighbours, in their thousands around a well linked fragment,
        // are painted as one path with a thin pen; each keeps an item of its own for hovering.
        QPainterPath among;
        std::map<std::string, std::size_t> position; // shown neighbour -> its place in shown
        for (std::size_t n = 0; n < shown.size(); ++n)
            position.emplace(links[shown[n]].neighbour, n);
        for (std::size_t n = 0; n < shown.size(); ++n) {
            const std::string& name = links[shown[n]].neighbour;
            for (const auto& [other, weight] : neighboursOf(name)) {
                const auto found = position.find(other);
                // A pair met from both its ends gets one line, from the lesser name: a with b is
                // drawn, b with a skipped. Neighbours that are not shown and links under the
                // minimum weight are left out as well.
                if (name >= other || weight < minimumWeight || found == position.end())
                    continue;
                auto* line = new LinkLine(QLineF(points[n], points[found->second]));
                // Drawn only while hovered: the unhovered ones are all drawn at once below.
                line->setPen(Qt::NoPen);
                // The path must get the same line as the item above, or the hover band would not
                // lie on what is painted.
                among.moveTo(points[n]);
                among.lineTo(points[found->second]);
                line->setZValue(-2);
                line->setData(KindData, NeighbourLink);
                line->setData(NameData, text(name));
                line->setData(OtherNameData, text(other));
                line->setData(WeightData, weight);
                scene()->addItem(line);
            }
        }
        QPen pen(NeighbourLinkColour, NeighbourLinkWidth);
        // A cosmetic pen keeps its width in pixels at every scale, so zooming does not thicken
        // these lines.
        pen.setCosmetic(true);
        auto* drawn = new LinkPaths(among);
        drawn->setPen(pen);
        drawn->setZValue(-2);
        scene()->addItem(drawn);
    }

    // An explicit scene rectangle does not grow with items added later, so the weight label of a
    // hovered link leaves the picture's bounds and scroll range alone.
    scene()->setSceneRect(
        scene()->itemsBoundingRect().adjusted(-SceneMargin, -SceneMargin, SceneMargin, SceneMargin));
    fitPicture();
}

void NeighbourhoodView::fitPicture() {
    zoomed = false;
    const QRectF picture = pictureRect();
    if (picture.isEmpty())
        return;
    // Measured without scroll bars, which a picture that fits does not need, and with a pixel to
    // spare on each side for rounding.
    const QSizeF room = QSizeF(maximumViewportSize()) - QSizeF(2, 2);
    const double fit = std::min(room.width() / picture.width(), room.height() / picture.height());
    // For a room of 798 by 598, a picture of 1596 by 1196 would fit at 0.5, but is shown at 0.8
    // and scrolls; one of 200 by 150 would fit at about 3.99 and stops at 2.
    const double scale = messageText.isEmpty() ? std::clamp(fit, MinimumScale, MaximumFitScale) : 1.0;
    setTransform(QTransform::fromScale(scale, scale));
    // A picture too large for the view shows its centre fragment; one that fits shows whole.
    centerOn(messageText.isEmpty() && scale > fit ? QPointF(0, 0) : picture.center());
}

void NeighbourhoodView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    if (!zoomed)
        fitPicture();
}

QGraphicsItem* NeighbourhoodView::describedItemAt(const QPoint& position) const {
    // items() lists the topmost first. An item without a kind is climbed to its parents; if none
    // has one either, the search goes on beneath it, so the weight label does not hide what it
    // covers.
    for (QGraphicsItem* item : items(position)) {
        while (item && !item->data(KindData).isValid())
            item = item->parentItem();
        if (item && item->data(KindData).toInt() != CentreNode)
            return item;
        if (item)
            return nullptr; // the centre covers what lies beneath it
    }
    return nullptr;
}

QString NeighbourhoodView::explain(const std::string& first, const std::string& second, int weight,
                                   const SharedKeys& keys) const {
    QString explanation = tr("%1 and %2: weight %3").arg(text(first), text(second)).arg(weight) +
                          QStringLiteral("\n") +
                          tr("key: uses in %1 \u00d7 uses in %2 = share").arg(text(first), text(second));
    for (const SharedKey& key : keys)
        explanation += QStringLiteral("\n") + tr("%1: %2 \u00d7 %3 = %4")
                                                  .arg(text(key.key))
                                                  .arg(key.usesInFragment)
                                                  .arg(key.usesInNeighbour)
                                                  .arg(key.share);
    return explanation;
}

void NeighbourhoodView::setHoveredItem(QGraphicsItem* item) {
    // The pointer moves many times within one item; returning here spares the repeated signal and
    // work.
    if (item == hoveredItem)
        return;
    // The hovered node is filled and framed, the hovered link drawn in the same colour.
    if (auto* node = dynamic_cast<QGraphicsPathItem*>(hoveredItem)) {
        // White is right for each node that gets here, because neither describedItemAt nor
        // chooseNeighbour hands over the centre node.
        node->setBrush(Qt::white);
        node->setPen(QPen(NodeBorder, NodeBorderWidth));
    } else if (auto* line = dynamic_cast<QGraphicsLineItem*>(hoveredItem)) {
        // The saved pen is needed because lines differ at rest: links to the centre have a width
        // by weight, those among neighbours have no pen at all.
        line->setPen(hoveredLinkPen);
        line->setZValue(hoveredLinkDepth);
    }
    // Deleting the ground takes it out of the scene together with its child label.
    delete hoveredWeight;
    hoveredWeight = nullptr;
    hoveredItem = item;
    if (!item) {
        emit hovered(QString(), QList<int>());
        return;
    }
    if (auto* node = dynamic_cast<QGraphicsPathItem*>(item)) {
        node->setBrush(HoveredFill);
        node->setPen(QPen(NodeBorder, HoveredBorderWidth));
    } else if (auto* line = dynamic_cast<QGraphicsLineItem*>(item)) {
        hoveredLinkPen = line->pen();
        hoveredLinkDepth = line->zValue();
        QPen pen = hoveredLinkPen;
        // A link among neighbours rests with NoPen and would stay invisible with a new colour
        // alone.
        pen.setStyle(Qt::SolidLine);
        pen.setColor(HoveredLinkColour);
        pen.setWidthF(std::max(pen.widthF(), HoveredBorderWidth));
        line->setPen(pen);
        line->setZValue(-0.5); // above the other links, below the nodes
        showWeightBeside(line->line(),
                         item->data(KindData).toInt() == NeighbourLink
                             ? item->data(WeightData).toInt()
                             : links[static_cast<std::size_t>(item->data(LinkData).toULongLong())].weight);
    }
    QString explanation;
    QList<int> keys;
    if (item->data(KindData).toInt() == NeighbourLink) {
        const std::string first = qstringToUtf8(item->data(NameData).toString());
        const std::string second = qstringToUtf8(item->data(OtherNameData).toString());
        const Fragment* a = corpus.fragment(false, first);
        const Fragment* b = corpus.fragment(false, second);
        // The shared keys of two neighbours are worked out when their link is hovered, whereas a
        // link to the centre already carries its keys. For a pair of neighbours the signal's list
        // of key indices stays empty.
        explanation =
            explain(first, second, item->data(WeightData).toInt(), sharedKeys(corpus, *a, *b, leftOut));
    } else {
        const Link& link = links[static_cast<std::size_t>(item->data(LinkData).toULongLong())];
        explanation = explain(centreName, link.neighbour, link.weight, link.keys);
        for (const SharedKey& key : link.keys)
            keys.append(corpus.keyIndex.indexOf(key.key));
    }
    // chooseNeighbour reads this tool tip as the accessible description, so it must be set before
    // this method returns.
    item->setToolTip(explanation);
    emit hovered(explanation, keys);
}

void NeighbourhoodView::showWeightBeside(const QLineF& line, int weight) {
    // On a white ground beside the middle of the link, clear of the link itself, above the
    // nodes, so that it reads over other lines.
    auto* label = new QGraphicsSimpleTextItem(QString::number(weight));
    label->setFont(font());
    label->setBrush(WeightLabelColour);
    const QRectF bounds = label->boundingRect();
    auto* ground = scene()->addRect(bounds.adjusted(-2, -1, 2, 1), QPen(HoveredLinkColour, NodeBorderWidth),
                                    QBrush(Qt::white));
    label->setParentItem(ground);
    QLineF normal = line.normalVector();
    // Half the label's diagonal plus HoverWidth clears the link at every angle: a label of 12 by
    // 16 is put 10 + 7 = 17 away from the line's middle.
    const double away = std::hypot(bounds.width(), bounds.height()) / 2 + HoverWidth;
    normal.setLength(away);
    // The text's bounds start at its own origin, so their centre is subtracted to bring the middle
    // of the label, not its corner, to the chosen point.
    ground->setPos(line.center() + (normal.p2() - normal.p1()) - bounds.center());
    ground->setZValue(1);
    hoveredWeight = ground;
}

QString NeighbourhoodView::hoveredWeightText() const {
    const auto* label =
        hoveredWeight && !hoveredWeight->childItems().isEmpty()
            ? dynamic_cast<const QGraphicsSimpleTextItem*>(hoveredWeight->childItems().front())
            : nullptr;
    return label ? label->text() : QString();
}

void NeighbourhoodView::mouseMoveEvent(QMouseEvent* event) {
    setHoveredItem(describedItemAt(event->position().toPoint()));
    // The pointer takes over from the keyboard once it marks something else.
    if (chosen >= 0 && hoveredItem != nodes[static_cast<std::size_t>(chosen)])
        chooseNeighbour(-1);
    // The base class still needs the move, for instance to scroll while the picture is dragged.
    QGraphicsView::mouseMoveEvent(event);
}

QString NeighbourhoodView::restingDescription() {
    return tr("Tab and the arrow keys choose the neighbours, strongest first; Enter shows the one chosen.");
}

QString NeighbourhoodView::chosenNeighbour() const {
    return chosen < 0 ? QString() : nodes[static_cast<std::size_t>(chosen)]->data(NameData).toString();
}

// index is a place in nodes, or negative for no choice. The chosen node is marked through the same
// hover state as the pointer uses.
void NeighbourhoodView::chooseNeighbour(int index) {
    const bool wasChosen = chosen >= 0;
    chosen = index;
    if (index < 0) {
        // Without a previous choice the hover belongs to the pointer and is left as it is.
        if (wasChosen)
            setHoveredItem(nullptr);
        setAccessibleDescription(restingDescription());
        return;
    }
    QGraphicsItem* node = nodes[static_cast<std::size_t>(index)];
    // Comes before the description is set below, because hovering fills in the tool tip that it
    // reads.
    setHoveredItem(node);
    ensureVisible(node);
    setAccessibleDescription(node->toolTip());
}

bool NeighbourhoodView::stepNeighbour(int step) {
    const int count = static_cast<int>(nodes.size());
    // With five nodes and none chosen, a step of 1 starts at 0 and a step of -1 at 4. Stepping on
    // from 4 wants 5, which drops the choice and returns false; without nodes both directions do
    // the same.
    const int wanted = chosen >= 0 ? chosen + step : (step > 0 ? 0 : count - 1);
    if (wanted < 0 || wanted >= count) {
        chooseNeighbour(-1);
        return false;
    }
    chooseNeighbour(wanted);
    return true;
}

bool NeighbourhoodView::focusNextPrevChild(bool next) {
    // Also called when the view is hidden with the focus: then the focus moves on.
    if (hasFocus() && isVisible() && stepNeighbour(next ? 1 : -1))
        return true;
    // Reached with the choice already dropped when the walk ran past an end, so the focus leaves
    // the view and a later Tab starts afresh.
    return QGraphicsView::focusNextPrevChild(next);
}

void NeighbourhoodView::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    // A key with one of these modifiers is turned into 0, matches no case and goes to the base
    // class.
    switch (plain ? event->key() : 0) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Up: {
        const int step = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down ? 1 : -1;
        // Remembered because stepNeighbour drops the choice at an end; the same node is then
        // chosen again.
        const int from = chosen;
        // The arrows stop at the ends instead of leaving the picture.
        if (!stepNeighbour(step) && from >= 0)
            chooseNeighbour(from);
        event->accept();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (chosen >= 0) {
            emit neighbourClicked(chosenNeighbour());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QGraphicsView::keyPressEvent(event);
}

void NeighbourhoodView::leaveEvent(QEvent* event) {
    setHoveredItem(nullptr);
    QGraphicsView::leaveEvent(event);
}

void NeighbourhoodView::mousePressEvent(QMouseEvent* event) {
    QGraphicsItem* item = describedItemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && item && item->data(KindData).toInt() == NeighbourNode) {
        // The item is not touched after the signal: a slot that shows another neighbourhood clears
        // the scene and deletes it.
        emit neighbourClicked(item->data(NameData).toString());
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void NeighbourhoodView::contextMenuEvent(QContextMenuEvent* event) {
    const QGraphicsItem* item = describedItemAt(event->pos());
    const bool isNode = item && item->data(KindData).toInt() == NeighbourNode;
    const QString name = isNode ? item->data(NameData).toString() : QString();
    if (name.isEmpty()) {
        QGraphicsView::contextMenuEvent(event);
        return;
    }
    QMenu menu;
    // The name is captured by value, so the action does not depend on the item still being there
    // while the menu is open.
    menu.addAction(tr("Add to Comparison"), this, [this, name] { emit comparisonRequested(name); });
    menu.exec(event->globalPos());
}
