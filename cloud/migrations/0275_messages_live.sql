-- Direct messages reach an open conversation as they are written: each change of a
-- message is pushed to the subscribers that may read it (its sender and its receiver).
SELECT realtime.watch_table('public.messages');
