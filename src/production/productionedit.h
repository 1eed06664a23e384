#pragma once

#include "production/productiondata.h"

#include <optional>

// One change the user makes to the production data in the production
// manager or the Tag Helper. Made on the stack before the change, it keeps a
// copy of the data (the lists are shared until the change detaches them) and
// on leaving its scope runs the data's project-changed callback when the
// data differ from that copy: a cancelled dialog or an edit that stores what
// was there already leaves the project's unsaved-changes flag alone.
//
// Make it before taking any reference into the data's lists: a reference
// taken earlier writes into the copy as well, and the change goes unseen.
class ProductionEdit
{
public:
    explicit ProductionEdit(ProductionData *data);
    ~ProductionEdit();
    ProductionEdit(const ProductionEdit &) = delete;
    ProductionEdit &operator=(const ProductionEdit &) = delete;

private:
    ProductionData *m_data = nullptr;
    std::optional<ProductionData> m_before;
};
