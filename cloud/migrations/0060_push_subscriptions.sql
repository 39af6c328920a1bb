-- The push-subscription ids of a user's devices: the only push data kept on
-- the user's record. The user writes them through the own-row policy.
ALTER TABLE public.users
  ADD COLUMN one_signal_player_ids text[] NOT NULL DEFAULT '{}';
