#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/MathTypes.h"

namespace qm {

// A model in the world, drawn by the front-end by name, tinted by its material colour (the
// material's "_Color" property, which the enemies' status effects change).
class MeshRenderer final : public Component {
public:
    std::string model;
    Color color = Color::White();
    bool enabled = true;  ///< a model switched off is not drawn; its object lives on as before
};

}  // namespace qm
