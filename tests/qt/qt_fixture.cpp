/*
 * Gives Qt backend tests a dialog whose buttons record their outcomes in members, and a fixture
 * that installs the backend around each test. Steps queued with WhenShown before DoModal run
 * inside the modal loop, where Click presses controls. The recorded results can be read once
 * DoModal returns.
 */
#include "qt_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QtTest/QTest>

#include "ui/color_dialog.h"
#include "ui/data_exchange.h"
#include "ui/message_box.h"
#include "ui/qt/make_qt_backend.h"
#include "resources/module_resources.h"

QtProbeDialog::QtProbeDialog(CWnd* owner) : CDialog(300, owner) {
  OnClicked(10, [this] {
    ++counted;
    GetDlgItem(50)->SetWindowText("clicked " + std::to_string(counted));
  });
  OnClicked(13, [this] {
    CColorDialog chooser(initialColor, CC_RGBINIT, this);
    chooserResult = chooser.DoModal();
    color = chooser.GetColor();
  });
  OnClicked(14, [this] {
    CDialog nested(301, this);
    nestedResult = nested.DoModal();
  });
  OnClicked(15, [this] { messageResult = AfxMessageBox("Hello"); });
}

void QtProbeDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, 21, number);
  // Checks the value the line above has just exchanged, so it must follow it.
  DDV_MinMaxFloat(pDX, number, 0.0f, 1000.0f);
}

QtDialogTest::QtDialogTest()
    : probeResources_(ResourceSet::Parse(kQtProbeResources)),
      moduleResources_(ResourceSet::Parse(ModuleResourceText())),
      scope_(state_),
      watchdog_(std::make_unique<QTimer>()) {
  state_.resources.PushBack(&probeResources_);
  state_.resources.PushBack(&moduleResources_);
  // Static, so the arguments outlive this constructor, as the backend does.
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  std::string whyNot;
  backend_ = MakeQtBackend(argc, argv, whyNot);
  EXPECT_NE(backend_, nullptr) << whyNot;
  SetUiBackend(backend_.get());
  watchdog_->setSingleShot(true);
  QObject::connect(watchdog_.get(), &QTimer::timeout, [] {
    ADD_FAILURE() << "a window was left open; the watchdog closed it";
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(window); dialog != nullptr && dialog->isVisible()) {
        dialog->done(0);
      }
    }
  });
  // Ten seconds, counted from construction, cover the whole test body.
  watchdog_->start(10000);
}

// Runs before the members are destroyed, so the current backend never points at a freed object.
QtDialogTest::~QtDialogTest() { SetUiBackend(nullptr); }

void QtDialogTest::WhenShown(std::function<void(QWidget&)> step) {
  QTimer::singleShot(0, [step = std::move(step)] {
    QWidget* window = QApplication::activeModalWidget();
    // On failure this leaves only the lambda: step is skipped and the test goes on.
    ASSERT_NE(window, nullptr) << "no modal window is shown";
    step(*window);
  });
}

QWidget* QtDialogTest::ControlWidget(const QWidget& window, int id) {
  // Id 21 is looked up as "control21"; direct children only, since dialogs 300 and 301 both have a
  // control 1.
  return window.findChild<QWidget*>(QStringLiteral("control%1").arg(id), Qt::FindDirectChildrenOnly);
}

void QtDialogTest::Click(const QWidget& window, int id) {
  QWidget* widget = ControlWidget(window, id);
  ASSERT_NE(widget, nullptr) << "no widget for control " << id;
  bool checkable = qobject_cast<QAbstractButton*>(widget) != nullptr &&
                   qobject_cast<QAbstractButton*>(widget)->isCheckable();
  // A check box reacts only on its indicator and label, so the centre of a wide one could miss; 20
  // pixels high, it is clicked at (6, 10).
  QPoint at = checkable ? QPoint(6, widget->height() / 2) : widget->rect().center();
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}
