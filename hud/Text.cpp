// A piece of HUD text: a rectangle in fractions of the HUD, an alignment, a string and its font.
#include <cwchar>
#include <memory>

#include "core/Error.h"
#include "hud/HUDAddress.h"
#include "hud/iFont.h"
#include "hud/iHUD.h"
#include "hud/iText.h"
#include "render/PictureRevision.h"

namespace {

// Keeps a fraction between 0.01 and 0.99.
float limited(float f) {
    if (f < 0.01f) return 0.01f;
    if (f > 0.99f) return 0.99f;
    return f;
}

// A fraction of the HUD rectangle as a fraction of the client area; without a HUD the text's own
// fractions stand for the whole client area.
float inHUD(float f, float (iHUD::*start)() const, float (iHUD::*extent)() const) {
    // With the HUD's left at 0.72 and its width at 0.27, a fraction of 0.5 becomes 0.72 + 0.135 =
    // 0.855. The member pointers let one function serve both axes.
    const iHUD* hud = HUDAddress();
    return hud ? (hud->*start)() + (hud->*extent)() * f : f;
}

// Copies the terminator as well; null stays null, so a text without a string remains distinct from
// an empty one.
std::unique_ptr<wchar_t[]> copyOf(const wchar_t* s) {
    if (!s) return nullptr;
    const size_t n = std::wcslen(s);
    auto copy = std::make_unique<wchar_t[]>(n + 1);
    std::wmemcpy(copy.get(), s, n + 1);
    return copy;
}

// Owns its font and its string, and is listed in the HUD by address from construction to
// destruction. Clones enlist themselves in the same way.
class Text final : public iText {
public:
    Text(float left, float top, float right, float bottom, unsigned alignment, const wchar_t* text)
        : l(left), t(top), r(right), b(bottom), align(alignment) {
        // A failed enrolment is only reported: the object is still completed, but the HUD will not
        // draw it.
        enrol();
        font = CreateFont();
        l = limited(l);
        t = limited(t);
        r = limited(r);
        b = limited(b);
        if (text) set(text);
    }

    iText* clone() const override { return new Text(*this); }

    void restore() override {
        if (font) font->restore();
    }

    // Texts are set every frame whether or not they say something new; only a new one shows.
    void set(const wchar_t* s) override {
        const wchar_t* was = string.get();
        // The pointer test covers null set over null and the text's own string handed back; wcscmp
        // is reached only when neither is null.
        if (was == s || (was && s && std::wcscmp(was, s) == 0)) return;
        // The copy is made before the old string is freed, so s may point into the old string.
        string = copyOf(s);
        pictureChanged();
    }

    // Worked out at each call, so the text follows the HUD when it moves.
    float left() const override { return inHUD(l, &iHUD::left, &iHUD::width); }
    float top() const override { return inHUD(t, &iHUD::top, &iHUD::height); }
    float right() const override { return inHUD(r, &iHUD::left, &iHUD::width); }
    float bottom() const override { return inHUD(b, &iHUD::top, &iHUD::height); }

    const wchar_t* text() const override { return string.get(); }

    void draw() override {
        if (font) font->draw(this);
    }

    unsigned alignment() const override { return align; }

    void suspend() override {
        if (font) font->suspend();
    }

    void release() override {
        if (font) font->release();
    }

    void Delete() override { delete this; }

private:
    // The string is copied deeply and the font cloned, because each text destroys its own. The
    // fractions need no limiting, as the source's already are.
    Text(const Text& source)
        : iText(),
          font(source.font ? source.font->clone() : nullptr),
          string(copyOf(source.string.get())),
          l(source.l), t(source.t), r(source.r), b(source.b), align(source.align) {
        enrol();
    }

    ~Text() {
        // The interface's destructor is protected, so the font has to be destroyed through Delete.
        if (font) font->Delete();
        // The HUD deletes its remaining texts before it clears its address, so they can still take
        // themselves off its list here.
        iHUD* hud = HUDAddress();
        if (hud)
            hud->remove(this);
        else
            error(L"Text::90 Couldn't access the HUD Coordinator");
    }

    void enrol() {
        iHUD* hud = HUDAddress();
        if (!hud)
            error(L"Text::00 Couldn't access the HUD Coordinator");
        else if (!hud->add(this))
            error(L"Text::01 Couldn't add the text to the HUD Coordinator");
    }

    iFont* font = nullptr;
    std::unique_ptr<wchar_t[]> string;
    float l, t, r, b;
    unsigned align;
};

}  // namespace

iText* CreateText(float left, float top, float right, float bottom, unsigned alignment, const wchar_t* text) {
    return new Text(left, top, right, bottom, alignment, text);
}

iText* Clone(const iText* text) { return text ? text->clone() : nullptr; }
