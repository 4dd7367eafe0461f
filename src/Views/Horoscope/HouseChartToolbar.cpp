/*
 * Builds a toolbar row out of the parts of one dashboard edit strip, and points that strip at
 * whichever view model is set; the toolbar has no tools of its own.
 */
#include "Views/Horoscope/HouseChartToolbar.h"

#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "Views/Horoscope/ToolbarPanel.h"
#include "Views/Controls/DashboardEditStrip.h"
#include "Views/Horoscope/ToolbarFrame.h"

#include <QFrame>
#include <QHBoxLayout>

namespace nv::ui {

HouseChartToolbar::HouseChartToolbar(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("HouseChartToolbar"));
    const ToolbarFrame built = ToolbarFrame::build(this);
    QHBoxLayout* dock = built.row;

    // The strip itself stays hidden and serves as the controller: its tools and its switch go into
    // the row separately, the tools taking all the spare width.
    m_editStrip = new DashboardEditStrip(DashboardEditStrip::Variant::BareToolbar, this);
    m_editStrip->hide();
    dock->addWidget(m_editStrip->editTools(), 1, Qt::AlignVCenter);
    dock->addWidget(m_editStrip->editSwitch(), 0, Qt::AlignTop | Qt::AlignRight);
}

void HouseChartToolbar::setViewModel(HouseChartViewModel* viewModel) {
    m_viewModel = viewModel;
    m_editStrip->setTarget(viewModel);
}

HouseChartViewModel* HouseChartToolbar::viewModel() const {
    return m_viewModel;
}

} // namespace nv::ui
