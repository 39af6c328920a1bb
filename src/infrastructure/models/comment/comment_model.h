// The cloud "comments" row as a Comment: reading and writing its map.
#pragma once

#include "domain/community/comment.h"

#include <nlohmann/json.hpp>

namespace hortana::infrastructure {

struct CommentModel : domain::Comment
{
    // The author's name: "user_display_name" when the row has one, else the
    // embedded users' nickname, else "Unknown". Throws MapReadError when a
    // required key is missing or of another kind.
    [[nodiscard]] static CommentModel fromJson(const nlohmann::ordered_json &map);
    [[nodiscard]] static CommentModel fromComment(const domain::Comment &comment);
    // Every column but the key and the display name.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] domain::Comment toEntity() const { return *this; }
};

} // namespace hortana::infrastructure
