#include "platform/services/text/WideText.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// Runs one iconv conversion over the whole input. On a sequence the target cannot take, `onBad` is
// appended and `skip` input bytes are stepped over, so the output is always complete and valid.
template <typename Out>
Out convert(const char* to, const char* from, const char* input, std::size_t bytes, std::size_t skip,
            const Out& onBad) {
    Out out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    using Unit = typename Out::value_type;
    char* in = const_cast<char*>(input);
    std::size_t left = bytes;
    Unit chunk[256];
    while (left > 0) {
        char* target = reinterpret_cast<char*>(chunk);
        std::size_t room = sizeof chunk;
        std::size_t result = iconv(cd, &in, &left, &target, &room);
        out.append(chunk, static_cast<std::size_t>(reinterpret_cast<Unit*>(target) - chunk));
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        out += onBad;
        if (errno == EINVAL) break;  // cut short at the end: one replacement for the rest
        std::size_t step = skip < left ? skip : left;  // EILSEQ: step over the bad unit
        in += step;
        left -= step;
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string narrow(std::wstring_view text) {
    return convert<std::string>("UTF-8", "WCHAR_T", reinterpret_cast<const char*>(text.data()),
                                text.size() * sizeof(wchar_t), sizeof(wchar_t), "\xEF\xBF\xBD");
}

std::wstring widen(std::string_view text) {
    return convert<std::wstring>("WCHAR_T", "UTF-8", text.data(), text.size(), 1, L"\xFFFD");
}

}  // namespace platform
