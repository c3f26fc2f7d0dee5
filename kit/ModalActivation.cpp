/*
 * Sends an activation aimed at a covered window of the modal chain to the chain's top.
 */
#include "kit/ModalActivation.h"

#include <algorithm>

HWND ActivationTarget(HWND activated, std::span<const HWND> modalChain) {
    if (!activated || modalChain.empty())
        return activated;
    // The chain is not empty here, so the size less one cannot wrap.
    const auto below = modalChain.first(modalChain.size() - 1);
    return std::find(below.begin(), below.end(), activated) != below.end() ? modalChain.back()
                                                                           : activated;
}
