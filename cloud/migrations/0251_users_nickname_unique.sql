-- A nickname names one user, whatever its letter case: the check while typing
-- only advises, this index decides when two registrations race for one name
-- (the loser's write fails with SQLSTATE 23505).

-- A project whose users already share a nickname stops here with the names
-- to resolve, instead of failing on the index with a bare duplicate-key error;
-- no user's nickname is changed behind their back.
DO $$
DECLARE
  clashes text;
BEGIN
  SELECT string_agg(name, ', ') INTO clashes
    FROM (SELECT lower(nickname) AS name FROM public.users
           WHERE nickname IS NOT NULL GROUP BY lower(nickname) HAVING count(*) > 1 ORDER BY 1 LIMIT 20) AS shared;
  IF clashes IS NOT NULL THEN
    RAISE EXCEPTION 'nicknames used by more than one user (any letter case): %', clashes
      USING HINT = 'Give each of these users a nickname of their own, then apply this migration again.';
  END IF;
END
$$;

CREATE UNIQUE INDEX IF NOT EXISTS users_nickname_lower_key ON public.users (lower(nickname));
