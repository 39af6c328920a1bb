// The probe tables of the REST tests.
#include "rest_probe_fixture.h"

#include "db/pg_connection.h"

using hortana::cloud::PgConnection;

namespace hortana::test {

namespace {
const char *const probeSchema = R"sql(
DROP TABLE IF EXISTS public.rest_probe_items, public.rest_probe_owners CASCADE;
DROP FUNCTION IF EXISTS public.rest_probe_add(integer, integer), public.rest_probe_cheap(numeric),
  public.rest_probe_nothing(), public.rest_probe_rename(text), public.rest_probe_late(text);
CREATE TABLE public.rest_probe_owners (id bigint PRIMARY KEY, name text NOT NULL, region text);
CREATE TABLE public.rest_probe_items (
  id bigint PRIMARY KEY,
  owner_id bigint REFERENCES public.rest_probe_owners (id),
  name text NOT NULL UNIQUE,
  note text,
  price numeric,
  tags text[] NOT NULL DEFAULT '{}',
  "camelCase" integer,
  visible boolean NOT NULL DEFAULT true);
INSERT INTO public.rest_probe_owners VALUES (1, 'Ada', 'north'), (2, 'Bo', 'south'), (3, 'Cy', NULL);
INSERT INTO public.rest_probe_items VALUES
  (1, 1, 'apple', 'red', 1.5, '{fruit,red}', 10, true),
  (2, 1, 'pear', NULL, 2.0, '{fruit}', 20, true),
  (3, 2, '50% off', 'sale', 0.5, '{deal}', 30, false),
  (4, 2, '50 and more', 'x_y', 3, '{deal,fruit}', 40, true),
  (5, NULL, 'Smith, John', 'a,b', NULL, '{}', NULL, true),
  (6, 3, 'plum_tree', 'xy', 4, '{tree}', 60, true);
ALTER TABLE public.rest_probe_items ENABLE ROW LEVEL SECURITY;
CREATE POLICY probe_anon_reads_visible ON public.rest_probe_items FOR SELECT TO anon USING (visible);
CREATE POLICY probe_authenticated_all ON public.rest_probe_items TO authenticated USING (true) WITH CHECK (true);
GRANT SELECT, INSERT, UPDATE, DELETE ON public.rest_probe_items, public.rest_probe_owners
  TO anon, authenticated, service_role;
CREATE FUNCTION public.rest_probe_add(a integer, b integer DEFAULT 1) RETURNS integer
  LANGUAGE sql IMMUTABLE AS $$ SELECT a + b $$;
CREATE FUNCTION public.rest_probe_cheap(max_price numeric) RETURNS SETOF public.rest_probe_items
  LANGUAGE sql STABLE AS $$ SELECT * FROM public.rest_probe_items WHERE price <= max_price $$;
CREATE FUNCTION public.rest_probe_nothing() RETURNS void LANGUAGE sql AS $$ SELECT $$;
CREATE FUNCTION public.rest_probe_rename(new_name text) RETURNS integer
  LANGUAGE sql AS $$ UPDATE public.rest_probe_items SET name = new_name WHERE id = 1 RETURNING id $$;
)sql";
} // namespace

void RestProbeTest::SetUp()
{
    // Fresh rows for every test: writes of one never show in another.
    PgConnection connection(fixtureConninfo());
    connection.execScript(QString::fromUtf8(probeSchema));
    const auto env = CloudEnv::fixture();
    ASSERT_TRUE(env) << "no fixture env file";
    http.emplace(*env);
}

std::vector<int> RestProbeTest::ids(const QByteArray &target, const HeaderList &headers, const QString &bearer) const
{
    const HttpResult result = http->send("GET", target, {}, headers, bearer.isEmpty() ? http->env().serviceKey : bearer);
    std::vector<int> found;
    const auto rows = result.json();
    EXPECT_EQ(result.status, 200) << target.constData() << ": " << result.text();
    if (!rows.is_array())
        return found;
    for (const auto &row : rows)
        found.push_back(row["id"].get<int>());
    return found;
}

HttpResult RestProbeTest::asService(const QByteArray &method, const QByteArray &target, const nlohmann::json &body,
                                    const HeaderList &headers) const
{
    return http->send(method, target, body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()), headers,
                      http->env().serviceKey);
}

int RestProbeTest::itemCount()
{
    PgConnection connection(fixtureConninfo());
    return connection.exec(u"SELECT count(*) FROM public.rest_probe_items"_qs).value(0, 0).toInt();
}

} // namespace hortana::test
