#pragma once

// The program's main window: a tool bar and a menu, the list of all fragments and the sorted
// list of all keys, two fixed panes with the Greek and the Czech text of the selected
// fragment, an activity log, and the transient fragment windows of key listings and graph
// views, tiled in a grid to the right of the panes.
//
// The lists and panes sit at absolute positions recomputed on every resize; only the menu
// bar and the tool bar belong to the main window's own layout.

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Corpus;
class NeighbourhoodWindow;
class QComboBox;
class QFont;
class QFontComboBox;
class QListWidget;
class QMenu;
class QTextEdit;
class QToolBar;
class QToolButton;
class WFragment;

class Skarnavoli final : public QMainWindow {
    Q_OBJECT
public:
    // Reads the application's command line; may end the process (syntax text, --graph).
    explicit Skarnavoli(QWidget* parent = nullptr);
    // The same with an explicit argument list, element 0 being the program.
    explicit Skarnavoli(const QStringList& arguments, QWidget* parent = nullptr);
    ~Skarnavoli() override;

    // Starts another instance of the program, detached from this one, and returns whether
    // it started. Replaceable so that a caller can watch the launch without starting anything.
    using InstanceStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
    static InstanceStarter startInstance;
    static bool startDetachedInstance(const QString& program, const QStringList& arguments);

    // Shows the About box and returns when it is closed. Replaceable so that nothing blocks
    // on the modal box where no reader can close it.
    using AboutPresenter = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
    static AboutPresenter presentAbout;

signals:
    // The panes show the fragment name.
    void fragmentShown(QString name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void about();
    void showPrefs();
    void toggleCz(bool);
    void onGraph();
    void onAna();
    void toggleKeywords(bool);
    void toggleKeyList(bool);
    void onListFragLoad();
    void onListKeyLoad();
    void onFragSelected(QString name);
    void onFragSelectedFromCol2(QString name);
    void onKeySelected(QString key);
    // Opens the neighbourhood window on the fragment in the first pane (it then follows the panes).
    void showNeighbourhood();

private:
    // Creates and loads the corpus; ends the process for the syntax text and the dump.
    void handleCommandLine(const QStringList& arguments);
    void buildToolBar(const QString& buttonStyle, const QString& otherAuthor, const QString& launchText);
    void buildMenu(const QString& launchText);
    // Makes the family and size choosers show font.
    void syncFontControls(const QFont& font);

    // Shows fragment name in both panes, appends it to the history and logs it.
    void selectFragment(const std::string& name);
    // Opens the next fragment window of the grid for fragment name in the chosen variant.
    void openFragmentWindow(const std::string& name);
    // Schedules every fragment window for deletion; they may be inside their own click handler.
    void closeFragmentWindows();
    void appendLog(const std::string& text);
    void appendLogNewline();
    // Logs the neighbours of fragment name and opens a window for each.
    void showGraph(const std::string& name);

    QFontComboBox* comboFont = nullptr;
    QComboBox* comboSize = nullptr;
    QComboBox* comboHistory = nullptr;
    QToolButton* buttonBold = nullptr;
    QListWidget* listFrag = nullptr;
    QListWidget* listKey = nullptr;
    QToolBar* toolBar = nullptr;
    QToolButton* buttonCz = nullptr;
    QToolButton* buttonKeyList = nullptr;
    WFragment* paneGreek = nullptr;
    WFragment* paneCzech = nullptr;
    QTextEdit* paneLog = nullptr;
    // Open fragment windows in creation order; the window owns them as children.
    std::vector<WFragment*> fragWindows;
    QString lastKey;
    std::string lastGraph;
    // The menu of what the reading area shows.
    QMenu* menuView = nullptr;
    // Created when first asked for; a child window, so it closes with this one.
    NeighbourhoodWindow* neighbourhoodWindow = nullptr;
    // Loaded once and kept for the whole run.
    std::unique_ptr<Corpus> corpus;
};
