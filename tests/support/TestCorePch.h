#pragma once
#include "../../src/pch/CorePch.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
