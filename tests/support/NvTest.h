#pragma once

// Each test program is one folder of test classes; a class registers itself with NV_TEST_CLASS and
// the shared main runs them all, in file order, with the command line passed through.

#include <QObject>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace nv::test {

struct TestClassEntry
{
    const char* name;
    std::function<std::unique_ptr<QObject>()> create;
};

std::vector<TestClassEntry>& registry();

template <class T>
struct Registrar
{
    explicit Registrar(const char* name)
    {
        registry().push_back({name, [] { return std::unique_ptr<QObject>(new T); }});
    }
};

/// A test data file under tests/data.
QString dataPath(const QString& relative);

/// A fresh, empty folder that lives as long as the test program and is removed at its end.
QString scratchFolder();

} // namespace nv::test

#define NV_TEST_CLASS(Class) static const nv::test::Registrar<Class> nvTestRegistrar_##Class(#Class);
