-- One more played game for the caller. The call names a user, a column and a
-- step, but the server takes none of them on trust: the row is always the
-- caller's own, and only "played_games" by one is accepted, so no client can
-- raise another user's counters or any other column (such as mossbits).
CREATE OR REPLACE FUNCTION public.increment_column(user_id uuid, column_name text, increment_by integer)
  RETURNS void
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF auth.uid() IS NULL THEN
      RAISE EXCEPTION 'User not authenticated' USING ERRCODE = '42501';
    END IF;
    IF increment_column.column_name IS DISTINCT FROM 'played_games'
       OR increment_column.increment_by IS DISTINCT FROM 1 THEN
      RAISE EXCEPTION 'only played_games may be raised, by one' USING ERRCODE = '42501';
    END IF;
    UPDATE public.users u SET played_games = u.played_games + 1 WHERE u.id = auth.uid();
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.increment_column(uuid, text, integer) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.increment_column(uuid, text, integer) TO authenticated, service_role;
