#pragma once

#include <memory>
#include <vector>

namespace halvane::projects {

// One block of a project's workflow (the data source or a station).
class ProductionLineComponent
{
public:
    virtual ~ProductionLineComponent() = default;

    // Whether the block's configuration is complete and valid, so that the project may be
    // published.
    [[nodiscard]] virtual bool isConfigurationValid() const = 0;

protected:
    ProductionLineComponent() = default;
    ProductionLineComponent(const ProductionLineComponent &) = default;
    ProductionLineComponent &operator=(const ProductionLineComponent &) = default;
};

// Blocks are shared: the same block is referenced from the line, from state and from forms.
using ProductionLineComponentPtr = std::shared_ptr<ProductionLineComponent>;

// A project's workflow: its blocks in insertion order. The project builder publishes a new
// value after each change.
struct ProductionLine
{
    std::vector<ProductionLineComponentPtr> vertices;

    // True when every block reports a valid configuration (so for a line without blocks).
    // Empty slots are not blocks and are skipped.
    [[nodiscard]] bool allComponentsValid() const;
};

} // namespace halvane::projects
