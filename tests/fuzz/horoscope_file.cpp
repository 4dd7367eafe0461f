// The horoscope file reader on any content, in each of its layouts: it gives a horoscope, none, or
// refuses the file with a std::runtime_error; nothing else.

#include "FuzzSupport.h"

#include "Services/Horoscope/HoroscopeFileManager.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = nv::fuzz::scratch().filePath(QStringLiteral("person.vrhf"));
    nv::fuzz::writeFile(path, data, size);
    try {
        (void)nv::HoroscopeFileManager::load(path);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
