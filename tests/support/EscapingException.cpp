// A test program that ends by an exception: in its only test, or with NV_THROW_IN_FIXTURE set, in the
// construction of its test class. Kit/TestMainFailsClearly runs it to show that the shared main says
// so and exits with a failure.

#include "NvTest.h"

#include <stdexcept>

class EscapingExceptionTest : public QObject {
    Q_OBJECT
public:
    EscapingExceptionTest() {
        if (qEnvironmentVariableIsSet("NV_THROW_IN_FIXTURE"))
            throw std::runtime_error("thrown by the fixture");
    }

private slots:
    void throwsFromATest() { throw std::runtime_error("thrown by the test"); }
};

NV_TEST_CLASS(EscapingExceptionTest)
#include "EscapingException.moc"
