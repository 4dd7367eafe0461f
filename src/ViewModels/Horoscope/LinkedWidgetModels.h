#pragma once

#include "Core/Collections/OrderedMap.h"
#include "Models/Dashboard/DashboardLayoutSettings.h"
#include "Models/Dashboard/WidgetSettings.h"
#include "ViewModels/Horoscope/LinkedWidgetModelBase.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace nv::ui {

/// The widget models a dashboard keeps by widget id, each following the chart its widget links to.
class LinkedWidgetModels {
public:
    /// The model kept under `key` while it follows `linkedChartId`; otherwise a new one from `make`,
    /// which takes the old one's place. `isNew` tells which it was.
    template <class Model, class Make>
    static Model* ensure(OrderedMap<QString, Model*>& models, const QString& key,
                         const std::optional<QString>& linkedChartId, bool& isNew, Make make) {
        if (Model* const* found = models.find(key)) {
            isNew = (*found)->linkedChartId() != linkedChartId;
            if (!isNew)
                return *found;
            // Another link is another model; the widget holding the old one goes with the rebuild that
            // asks for this one.
            (*found)->deleteLater();
        }
        isNew = true;
        Model* model = make();
        models.insertOrAssign(key, model);
        return model;
    }

    /// `ensure` for the table widget `widgetId` of `host`'s dashboard: a new model, owned by `host`,
    /// takes the widget's saved `settings` (where its kind keeps any) and shows `result` at once, so a
    /// widget added after an answer is not left empty until the next one.
    template <class Model, class Host>
    static Model* ensureShowing(OrderedMap<QString, Model*>& models, Host* host, const QUuid& widgetId,
                                const std::optional<QString>& linkedChartId,
                                const std::shared_ptr<WidgetSettings>& settings,
                                const LinkedWidgetModelBase::Result& result) {
        bool isNew = false;
        Model* model =
            ensure(models, DashboardLayoutSettings::settingsKey(widgetId), linkedChartId, isNew, [&] {
                auto* made = new Model(host, linkedChartId, host);
                if constexpr (requires { made->applySettings(*settings); }) {
                    if (settings)
                        made->applySettings(*settings);
                }
                return made;
            });
        if (isNew && result)
            model->updateFromResult(result);
        return model;
    }

    /// Shows a new answer's `result` in every model of `maps`, map by map in the order given.
    template <class... Models>
    static void showInEach(const LinkedWidgetModelBase::Result& result,
                           const OrderedMap<QString, Models*>&... maps) {
        const auto show = [&result](const auto& models) {
            for (const auto& [key, model] : models)
                model->updateFromResult(result);
        };
        (show(maps), ...);
    }

    /// Writes the settings of every model of `maps` into `target` under its widget's key.
    template <class... Models>
    static void captureEach(OrderedMap<QString, std::shared_ptr<WidgetSettings>>& target,
                            const OrderedMap<QString, Models*>&... maps) {
        const auto capture = [&target](const auto& models) {
            for (const auto& [key, model] : models)
                target.insertOrAssign(key, std::make_shared<WidgetSettings>(model->captureSettings()));
        };
        (capture(maps), ...);
    }
};

} // namespace nv::ui
