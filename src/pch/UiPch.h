#pragma once
#include "CorePch.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>
