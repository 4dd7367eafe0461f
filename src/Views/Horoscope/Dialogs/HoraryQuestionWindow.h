#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class QCheckBox;
class QGridLayout;
class QLayout;
class QLabel;
class QPushButton;

namespace nv {
class GeoLocationUiBinder;
class IGeoNamesService;
} // namespace nv

namespace nv::ui {

class HoraryQuestionViewModel;
class NumericStepper;
class PlaceBlockLayout;

/// The KP horary question: the querent's number, the moment and the place of the question. Cast Horary
/// (Enter) writes the place back into the view model and yields true; Cancel, Escape and the frame yield
/// false and leave the view model's place as it was.
///
/// The zone it casts is the zone shown: the zone row and the daylight-saving row added up, each read as the
/// whole numbers on screen. The view model's zone is such a total already, so opening shows it in the zone
/// row beside a daylight-saving row of +0:00.
class HoraryQuestionWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QObject* dataContext READ dataContext WRITE setDataContext)
public:
    /// No places service means the shared one.
    explicit HoraryQuestionWindow(QWidget* parent = nullptr, const IGeoNamesService* places = nullptr);
    ~HoraryQuestionWindow() override;

    /// Not owned; set before the window opens.
    void setViewModel(HoraryQuestionViewModel* viewModel);
    [[nodiscard]] HoraryQuestionViewModel* viewModel() const;
    [[nodiscard]] QObject* dataContext() const;
    void setDataContext(QObject* context);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void fitWidth();
    void onOpened();
    void editTimeClick();
    void okClick();

    const IGeoNamesService* m_places = nullptr;
    QPointer<HoraryQuestionViewModel> m_viewModel;
    std::unique_ptr<PlaceBlockLayout> m_place;
    GeoLocationUiBinder* m_binder = nullptr;
    QGridLayout* m_questionRows = nullptr;
    NumericStepper* m_number = nullptr;
    QLabel* m_questionTime = nullptr;
    QWidget* m_timeButton = nullptr;
    QLayout* m_timeRow = nullptr;
    QPushButton* m_now = nullptr;
    QCheckBox* m_useAsCurrent = nullptr;
    QObject* m_bindings = nullptr;
    bool m_opened = false;
};

} // namespace nv::ui
