#pragma once

#include "ViewModels/DateTime/DateTimeEditorViewModel.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QPushButton;

namespace nv::ui {

class NumericStepper;

/// The one dialog that edits a moment field by field: year, month and day, then hour, minute and second.
/// Every field writes its view model at once, so an opener can follow the edit live; OK (Enter) yields
/// true, Cancel (Escape) false, and the view model keeps what was typed either way.
class DateTimeEditorWindow : public QDialog {
    Q_OBJECT
public:
    /// Starts on a view model of its own on the present moment.
    explicit DateTimeEditorWindow(QWidget* parent = nullptr);

    /// The view model the fields edit; the caller keeps it and reads its `value` after OK. Not owned.
    void setViewModel(DateTimeEditorViewModel* viewModel);
    [[nodiscard]] DateTimeEditorViewModel* viewModel() const { return m_viewModel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// One field and the view-model member it edits.
    struct FieldBinding {
        const char* name;
        const DateTimeEditorViewModel::Field& (DateTimeEditorViewModel::*get)() const;
        void (DateTimeEditorViewModel::*set)(const DateTimeEditorViewModel::Field&);
        NumericStepper* field = nullptr;
    };
    void bindField(const FieldBinding& binding);

    QPointer<DateTimeEditorViewModel> m_viewModel;
    // Holds the bindings of the present view model; replaced with it.
    QObject* m_bindings = nullptr;
    QList<FieldBinding> m_fields;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace nv::ui
