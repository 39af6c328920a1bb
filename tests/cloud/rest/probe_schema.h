// A small schema of three tables with one and two foreign keys between them,
// for the SQL builder's tests and its fuzz target.
#pragma once

#include "rest/schema_cache.h"

#include <memory>

namespace hortana::cloud {

inline std::shared_ptr<const SchemaSnapshot> probeSchema()
{
    return SchemaSnapshot::of(
        {RelationInfo{u"items"_qs, {u"id"_qs, u"owner_id"_qs, u"name"_qs}, {u"id"_qs}},
         RelationInfo{u"owners"_qs, {u"id"_qs, u"name"_qs}, {u"id"_qs}},
         RelationInfo{u"notes"_qs, {u"id"_qs, u"author_id"_qs, u"editor_id"_qs}, {u"id"_qs}}},
        {ForeignKeyInfo{u"items_owner_id_fkey"_qs, u"items"_qs, {u"owner_id"_qs}, u"owners"_qs, {u"id"_qs}},
         ForeignKeyInfo{u"notes_author_fkey"_qs, u"notes"_qs, {u"author_id"_qs}, u"owners"_qs, {u"id"_qs}},
         ForeignKeyInfo{u"notes_editor_fkey"_qs, u"notes"_qs, {u"editor_id"_qs}, u"owners"_qs, {u"id"_qs}}});
}

} // namespace hortana::cloud
