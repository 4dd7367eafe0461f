#pragma once

#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "ViewModels/Horoscope/WidgetModelHost.h"
#include "ViewModels/Kit/WindowService.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <vector>

namespace nv::test {

/// A dashboard owner with chart widgets by id and the division of its own chart (the rasi chart
/// unless a test says otherwise).
struct FakeWidgetHost final : ui::WidgetModelHost {
    QHash<QString, NatalChartDivisionOption> charts;
    NatalChartDivisionOption owner = VargaTablesStore::defaultOption();
    std::optional<NatalChartDivisionOption> chartDivision(const QString& chartId) const override {
        return charts.contains(chartId) ? std::optional(charts.value(chartId)) : std::nullopt;
    }
    NatalChartDivisionOption ownerDivision() const override { return owner; }
};

/// Keeps the models of every window asked for instead of opening it.
struct FakeWindows final : ui::WindowService {
    std::vector<std::unique_ptr<QObject>> opened;
    void open(std::unique_ptr<QObject> model) override { opened.push_back(std::move(model)); }
    /// The model of the only window asked for, as a `T`; null otherwise.
    template <class T> T* only() const {
        return opened.size() == 1 ? qobject_cast<T*>(opened[0].get()) : nullptr;
    }
};

/// Installs a new FakeWindows as the window service; `setCurrent(nullptr)` ends it.
inline std::shared_ptr<FakeWindows> installFakeWindows() {
    auto windows = std::make_shared<FakeWindows>();
    ui::WindowService::setCurrent(windows);
    return windows;
}

} // namespace nv::test
