#pragma once

#include <optional>
#include <vector>

#include "platform/db/query.h"

namespace common {

// The materials master: major categories, their middle categories (the work types), materials and units.

/// A middle category's code.
inline int work_type_code(int major, int middle) {
    return major * 100 + middle;
}

enum class CategoryOrder { listed, by_code };

/// `only` narrows the list to one code, unless it is 0.
db::Query major_categories(CategoryOrder order, int only = 0);
/// With the work type's code as `CD`; of every major category when none is given.
db::Query middle_categories(CategoryOrder order, std::optional<int> major = {}, int only = 0);
db::Query middle_categories_with_major();
/// The list that some companies keep in place of the middle categories. Its `CD` is the major code alone.
db::Query alternate_work_types();
db::Query units();

struct MaterialSearch {
    std::optional<int> major;
    std::optional<int> middle;  ///< Counts only with a major category.
    QStringList keys;           ///< Each must be in the name or the description, in half or full width.
    bool by_name = false;
};

/// A material without a category is listed under every one.
db::Query material_query(const MaterialSearch& search);

/// Rows of that query for the pick list, with their traders' names.
std::vector<db::Values> picked_materials(db::Connection& shared, const db::Rows& materials);

/// Whether the marker file says that a customer is looking at the screen, from whom the costs are hidden.
bool is_face_to_face();

}  // namespace common
