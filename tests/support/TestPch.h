#pragma once
#include "../../src/pch/UiPch.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
