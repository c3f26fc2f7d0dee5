#include "kit/CString.h"

void CString::AssignLong(std::u16string_view text) {
    m_long = std::make_unique<std::u16string>(text);
}

// GetBufferSetLength for a text that is or becomes long.
char16_t* CString::SetLongLength(size_t size) {
    if (size > kShortCapacity) {
        if (!m_long)
            m_long = std::make_unique<std::u16string>(View());
        m_long->resize(size);
        return m_long->data();
    }
    // Longer than the new length: keep its first units.
    m_long->copy(m_short, size);
    m_long.reset();
    std::fill(m_short + size, m_short + kShortCapacity + 1, u'\0');
    m_shortLength = static_cast<int>(size);
    return m_short;
}
