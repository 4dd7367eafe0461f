#pragma once

#include "Services/Marriage/MarriageFileResult.h"

#include <QMetaType>

// Declared once for the folder: its files are compiled as one unit, where a second declaration fails.
Q_DECLARE_METATYPE(nv::MarriageFileResult)
