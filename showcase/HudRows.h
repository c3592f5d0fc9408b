#pragma once
// The showcase's heads-up texts: the panel is ten rows of a tenth of its height each, and a row holds
// one labelled value or two labelled indicators ("+" on, "o" off).

class iText;

namespace showcase {

struct Indicator {
    iText* label = nullptr;
    iText* state = nullptr;
};

// A label at the left of the row and the value the caller keeps up to date beside it.
Indicator labelledValue(int row, const wchar_t* label);
// Column 0 or 1 of the row: the name, then its state, which starts as the given text.
Indicator labelledIndicator(int row, int column, const wchar_t* name, const wchar_t* initial);

}  // namespace showcase
