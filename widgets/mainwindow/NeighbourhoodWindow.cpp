#include "NeighbourhoodWindow.h"

#include "corpus/Fragment.h"
#include "app/Dialogs.h"
#include "view/NeighbourhoodView.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QSvgGenerator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const int DefaultWidth = 980;
const int DefaultHeight = 780;
const int ExplanationWidth = 250;

} // namespace

NeighbourhoodWindow::NeighbourhoodWindow(const Corpus& corpus, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs(dialogs) {
    setWindowTitle(tr("Neighbourhood"));

    buttonBack = new QToolButton(this);
    buttonBack->setText(tr("Back"));
    buttonBack->setToolTip(tr("Show the fragment shown before"));
    buttonBack->setEnabled(false);
    connect(buttonBack, &QToolButton::clicked, this, &NeighbourhoodWindow::back);

    heading = new QLabel(this);

    auto* weightLabel = new QLabel(tr("&Minimum weight:"), this);
    minimumWeight = new QSpinBox(this);
    minimumWeight->setRange(1, 1);
    weightLabel->setBuddy(minimumWeight);
    connect(minimumWeight, &QSpinBox::valueChanged, this, &NeighbourhoodWindow::redraw);

    amongNeighbours = new QCheckBox(tr("&Links among neighbours"), this);
    connect(amongNeighbours, &QCheckBox::toggled, this, &NeighbourhoodWindow::redraw);

    buttonSave = new QPushButton(tr("&Save Picture\u2026"), this);
    connect(buttonSave, &QPushButton::clicked, this, &NeighbourhoodWindow::savePictureAs);

    auto* controls = new QHBoxLayout;
    controls->addWidget(buttonBack);
    controls->addWidget(heading, 1);
    controls->addWidget(weightLabel);
    controls->addWidget(minimumWeight);
    controls->addWidget(amongNeighbours);
    controls->addWidget(buttonSave);

    view = new NeighbourhoodView(corpus, this);
    connect(view, &NeighbourhoodView::neighbourClicked, this, [this](const QString& name) {
        showFragment(qstringToUtf8(name));
        emit fragmentSelected(name);
    });
    connect(view, &NeighbourhoodView::comparisonRequested, this, &NeighbourhoodWindow::comparisonRequested);
    connect(view, &NeighbourhoodView::hovered, this, [this](const QString& text, const QList<int>& keys) {
        showExplanation(text);
        emit sharedKeysHovered(keys);
    });

    explanation = new QPlainTextEdit(this);
    explanation->setReadOnly(true);
    showExplanation(QString());

    auto* splitter = new QSplitter(this);
    splitter->addWidget(view);
    splitter->addWidget(explanation);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({DefaultWidth - ExplanationWidth, ExplanationWidth});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(splitter, 1);
    resize(DefaultWidth, DefaultHeight);
}

NeighbourhoodWindow::~NeighbourhoodWindow() = default;

const std::string& NeighbourhoodWindow::fragmentName() const {
    return view->centre();
}

void NeighbourhoodWindow::showFragment(const std::string& name) {
    if (!history.empty() && history.back() == name)
        return;
    history.push_back(name);
    draw(name);
}

void NeighbourhoodWindow::back() {
    if (history.size() < 2)
        return;
    history.pop_back();
    draw(history.back());
    emit fragmentSelected(utf8ToQString(history.back()));
}

void NeighbourhoodWindow::draw(const std::string& name) {
    buttonBack->setEnabled(history.size() > 1);
    setWindowTitle(name.empty() ? tr("Neighbourhood") : tr("Neighbourhood of %1").arg(utf8ToQString(name)));
    view->showNeighbourhood(name, minimumWeight->value(), amongNeighbours->isChecked());
    // The minimum weight goes up to the strongest link of the fragment; a minimum above it
    // comes down to it, and the picture with it.
    const int wanted = minimumWeight->value();
    {
        const QSignalBlocker blocker(minimumWeight);
        minimumWeight->setRange(1, std::max(1, view->strongestWeight()));
    }
    if (minimumWeight->value() != wanted)
        view->showNeighbourhood(name, minimumWeight->value(), amongNeighbours->isChecked());
    showHeading();
}

void NeighbourhoodWindow::redraw() {
    view->showNeighbourhood(view->centre(), minimumWeight->value(), amongNeighbours->isChecked());
    showHeading();
}

void NeighbourhoodWindow::showHeading() {
    const QString name = utf8ToQString(view->centre());
    heading->setText(view->message().isEmpty() ? tr("%1: %2 neighbours, %3 shown")
                                                     .arg(name)
                                                     .arg(view->neighbourCount())
                                                     .arg(view->shownNeighbours().size())
                                               : name);
    showExplanation(QString());
}

void NeighbourhoodWindow::showExplanation(const QString& text) {
    explanation->setPlainText(
        text.isEmpty() ? tr("Hover a neighbour or a link to see the keys that link them.") : text);
}

QString NeighbourhoodWindow::savePicture(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool svg = suffix == QLatin1String("svg");
    if (!svg && suffix != QLatin1String("png"))
        return tr("the name must end in .svg or .png");
    const QRectF source = view->pictureRect();
    const QSize size(static_cast<int>(std::ceil(source.width())),
                     static_cast<int>(std::ceil(source.height())));
    const QRectF target(QPointF(0, 0), QSizeF(size));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    bool written = true;
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(size);
        generator.setViewBox(target);
        generator.setTitle(windowTitle());
        QPainter painter(&generator);
        view->renderPicture(painter, target);
        written = painter.end();
    } else {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        view->renderPicture(painter, target);
        painter.end();
        written = image.save(&file, "PNG");
    }
    if (!written || file.error() != QFileDevice::NoError) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                                    : tr("the picture could not be written");
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

void NeighbourhoodWindow::savePictureAs() {
    QString suggested = utf8ToQString(view->centre().empty() ? std::string("neighbourhood") : view->centre());
    suggested.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString path =
        dialogs.askSaveFileName(this, tr("Save Picture"), suggested + QStringLiteral("-neighbourhood.svg"),
                                tr("SVG picture (*.svg);;PNG picture (*.png)"));
    if (path.isEmpty())
        return;
    const QString reason = savePicture(path);
    explanation->setPlainText(reason.isEmpty()
                                  ? tr("Picture saved to %1.").arg(path)
                                  : tr("Could not save the picture to %1: %2.").arg(path, reason));
}
