#pragma once

#include "Models/Chart/TathKalaCalculationResult.h"

#include <QDir>
#include <QString>

/// The KP chart, the house chart and the eight ashtakavarga charts of one calculated chart, drawn by their
/// controls in the light and dark themes at 400 and 700 pixels: kp-colombo-<lang>-<theme>-<size>.png,
/// house-colombo-... (the house chart drawn no smaller than its readable side, as on screen) and
/// ashtakavarga-colombo-.... The theme in force before is applied again afterwards.
bool saveChartControlShots(const QDir& folder, const QString& language,
                           const nv::TathKalaCalculationResult& result);
