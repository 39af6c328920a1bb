-- Codes of the providers' sign-in (PKCE): each waits, single-use and for a
-- few minutes, for the app that holds the verifier of its challenge. Only the
-- server's own role reads or writes it; clients reach it through /auth/v1.
CREATE TABLE auth.flow_state (
  auth_code_hash text PRIMARY KEY,
  user_id        uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  code_challenge text NOT NULL,
  provider       text NOT NULL,
  created_at     timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX flow_state_created_at_idx ON auth.flow_state (created_at);

ALTER TABLE auth.flow_state ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON auth.flow_state FROM PUBLIC, anon, authenticated, service_role;
